#include "desktop/Completion.h"

#include <algorithm>

namespace vantro::desktop {

namespace {

// The candidates for `word`, with case ignored, each once, in order.
QStringList fitting(const QString& word, const QStringList& candidates) {
  QStringList fits;
  for (const QString& candidate : candidates) {
    if (candidate.startsWith(word, Qt::CaseInsensitive) && !fits.contains(candidate)) {
      fits << candidate;
    }
  }
  fits.sort(Qt::CaseInsensitive);
  return fits;
}

// How far all of `words` agree, with case ignored; the first word's letters.
QString agreed(const QStringList& words) {
  QString common = words.front();
  for (const QString& word : words) {
    int same = 0;
    while (same < common.size() && same < word.size() &&
           common[same].toLower() == word[same].toLower()) {
      ++same;
    }
    common.truncate(same);
  }
  return common;
}

}  // namespace

Completed complete(const QString& text, int cursor, const CompletionWords& words) {
  cursor = std::clamp(cursor, 0, static_cast<int>(text.size()));
  int start = cursor;
  while (start > 0 && !text[start - 1].isSpace()) --start;
  const QString word = text.mid(start, cursor - start);
  const bool first = text.left(start).trimmed().isEmpty();
  QStringList candidates;
  if (first && !words.prefix.isEmpty() && word.startsWith(words.prefix)) {
    for (const QString& command : words.commands) candidates << words.prefix + command;
  }
  if (first && word.startsWith('/')) candidates << words.slashCommands;
  if (!word.isEmpty()) candidates << words.nicks;
  const QStringList fits = word.isEmpty() ? QStringList() : fitting(word, candidates);
  Completed done{text, cursor, {}};
  if (fits.isEmpty()) return done;
  QString put = fits.size() == 1 ? fits.front() + ' ' : agreed(fits);
  if (put.size() < word.size()) put = word;
  if (fits.size() > 1) done.choices = fits;
  done.text = text.left(start) + put + text.mid(cursor);
  done.cursor = start + static_cast<int>(put.size());
  return done;
}

}  // namespace vantro::desktop
