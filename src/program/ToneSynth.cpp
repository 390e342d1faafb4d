#include "program/ToneSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vantro::program {

namespace {

constexpr double kAttackSeconds = 0.008;
constexpr double kReleaseSeconds = 0.015;  // the fade at a note's end, so notes do not click
constexpr double kDecaySeconds = 0.6;      // the time a held note takes to fall to about a third

double voiceBeats(const Voice& voice) {
  double beats = 0;
  for (const Note& note : voice.notes) beats += note.beats;
  return beats;
}

double hertzOf(int key) {
  return 440.0 * std::pow(2.0, (key - 69) / 12.0);
}

// One period of the wave at `cycles` (any real number of cycles), from -1 to 1.
double waveAt(Wave wave, double cycles) {
  const double turn = 2 * std::numbers::pi * cycles;
  switch (wave) {
    case Wave::Triangle: {
      const double phase = cycles - std::floor(cycles);
      return 1 - 4 * std::abs(phase - 0.5);
    }
    case Wave::Organ:
      return (std::sin(turn) + 0.5 * std::sin(2 * turn) + 0.25 * std::sin(3 * turn)) / 1.75;
    case Wave::Sine:
      break;
  }
  return std::sin(turn);
}

double envelope(double time, double length) {
  const double attack = std::min(1.0, time / kAttackSeconds);
  const double release = std::clamp((length - time) / kReleaseSeconds, 0.0, 1.0);
  return attack * release * std::exp(-time / kDecaySeconds);
}

}  // namespace

double tuneSeconds(const Tune& tune) {
  double beats = 0;
  for (const Voice& voice : tune.voices) beats = std::max(beats, voiceBeats(voice));
  return tune.beatsPerMinute > 0 ? beats * 60 / tune.beatsPerMinute : 0;
}

std::vector<std::int16_t> renderTune(const Tune& tune) {
  const auto total = static_cast<std::size_t>(std::lround(tuneSeconds(tune) * kToneSampleRate));
  std::vector<double> mix(total, 0.0);
  const double secondsPerBeat = tune.beatsPerMinute > 0 ? 60 / tune.beatsPerMinute : 0;
  for (const Voice& voice : tune.voices) {
    double beat = 0;
    for (const Note& note : voice.notes) {
      const auto first =
          static_cast<std::size_t>(std::lround(beat * secondsPerBeat * kToneSampleRate));
      beat += note.beats;
      const auto last = std::min(
          total, static_cast<std::size_t>(std::lround(beat * secondsPerBeat * kToneSampleRate)));
      if (note.key <= 0 || first >= last) continue;
      const double hertz = hertzOf(note.key);
      const double length = static_cast<double>(last - first) / kToneSampleRate;
      for (std::size_t i = first; i < last; ++i) {
        const double time = static_cast<double>(i - first) / kToneSampleRate;
        mix[i] += voice.loudness * envelope(time, length) * waveAt(voice.wave, hertz * time);
      }
    }
  }
  std::vector<std::int16_t> samples(total);
  std::transform(mix.begin(), mix.end(), samples.begin(), [](double value) {
    return static_cast<std::int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * 32767));
  });
  return samples;
}

}  // namespace vantro::program
