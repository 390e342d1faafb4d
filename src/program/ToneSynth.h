// A very small synthesiser for the demo songs: voices of notes, each note a plain waveform with a
// quick attack and a decay, mixed into mono 16-bit PCM. No samples, no effects, no randomness:
// the same tune always gives the same samples.
#pragma once

#include <cstdint>
#include <vector>

namespace vantro::program {

inline constexpr int kToneSampleRate = 44100;

enum class Wave { Sine, Triangle, Organ };

struct Note {
  int key = 0;  // MIDI number (69 is the A at 440 Hz); 0 is a rest
  double beats = 1;
};

struct Voice {
  Wave wave = Wave::Sine;
  double loudness = 0.3;  // of full scale, at the peak of each note
  std::vector<Note> notes;
};

struct Tune {
  double beatsPerMinute = 120;
  std::vector<Voice> voices;  // played together
};

// The tune's length in seconds: that of its longest voice.
double tuneSeconds(const Tune& tune);

// The tune at kToneSampleRate, one channel, tuneSeconds long.
std::vector<std::int16_t> renderTune(const Tune& tune);

}  // namespace vantro::program
