// The bounds of a network connection, read with every other bound from the [limits] section.
#pragma once

namespace vantro::irc {

struct IrcBounds {
  // [limits] ircfloodrate: lines a second the bot sends at most once its burst is spent;
  // ircfloodburst: lines it may send at once. One line every two seconds after a burst of four
  // is what servers' default flood limits let through (each line counts two seconds against a
  // client, and ten seconds ahead of the clock is the most).
  double floodRate = 0.5;
  int floodBurst = 4;
  // [limits] ircconnect: seconds connecting and signing on may take.
  double connectSeconds = 30.0;
  // [limits] ircsilence: seconds without a line from the server before the bot asks with a PING;
  // ircpingwait: seconds it then waits for any answer before it drops the connection.
  double silenceSeconds = 120.0;
  double pingWaitSeconds = 60.0;
  // [limits] ircretrymax: the longest wait, in seconds, between attempts to reconnect.
  double retryMaxSeconds = 300.0;
  // [limits] irclinecap: the longest line, in bytes, the bot reads from the server; a longer one
  // is dropped.
  int lineCapBytes = 16384;
  // [limits] ircbacklog: lines said while the connection is down that wait for it to come back;
  // beyond that the oldest are dropped.
  int backlogLines = 200;
  // [limits] ircstale: seconds a line said in the room or to someone may wait for the connection
  // to come back; older ones are dropped when it does.
  double staleSeconds = 30.0;
  // [limits] ircprivaterate: private messages a second one nick may send the user once its
  // burst (ircprivateburst) is spent; more are dropped unread.
  double privateRate = 1.0;
  int privateBurst = 5;
  // [limits] ircwhoiswait: seconds a profile or locate lookup waits for the server's WHOIS reply
  // before it counts as not found; ircwhoisqueries: lookups in flight at once (more are answered
  // "not found" at once).
  double whoisWaitSeconds = 10.0;
  int whoisQueries = 8;
  // [limits] ircnicktries: nicks the server may refuse while signing on before the attempt ends;
  // ircnickretake: seconds between asking (ISON) whether the wanted nick is free again, where the
  // server offers no MONITOR to say it.
  int nickTries = 10;
  double nickRetakeSeconds = 60.0;
};

}  // namespace vantro::irc
