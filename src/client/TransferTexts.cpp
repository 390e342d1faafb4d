/*
 * Finds the transfer window and its lines in one step and reads and rewords their texts in
 * another, so the handles can be kept between the two.
 */
#include "client/TransferTexts.h"

#include "client/ClientClasses.h"
#include "platform/CaseFolding.h"
#include "platform/Text.h"

namespace vantro::client {

std::string Reword(std::string_view text, std::span<const Rewording> table) {
  std::string reworded(text);
  for (const Rewording& step : table) {
    // Lower-casing comes before each replacement, so a later phrase can match what an earlier step
    // put in. With "Upload" replaced by "send", "Uploading A.TXT" becomes "sending a.txt".
    reworded = platform::replaceAll(platform::lowerCase(reworded), platform::lowerCase(step.phrase),
                                    step.replacement);
  }
  return reworded;
}

TransferWindow FindTransferLines(ClientWindows& client) {
  TransferWindow found;
  found.window = client.FindTransferWindow();
  // Without a transfer window childNumber gets parent 0 and answers 0 for both lines.
  found.fileLine = client.childNumber(found.window, kStaticClass, 1);
  found.timeLine = client.childNumber(found.window, kStaticClass, 2);
  return found;
}

TransferTexts ReadTransferTexts(ClientWindows& client, const TransferWindow& window,
                                const TransferRewordings& rewordings) {
  TransferTexts texts;
  texts.file = Reword(client.ControlText(window.fileLine), rewordings.file);
  texts.percent = Reword(client.ControlText(window.window), rewordings.percent);
  texts.time = Reword(client.ControlText(window.timeLine), rewordings.time);
  return texts;
}

}  // namespace vantro::client
