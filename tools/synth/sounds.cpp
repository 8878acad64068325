#include "synth/sounds.h"

#include <array>

#include "synth/synth.h"

namespace dribo::synth {

namespace {

// Every sound peaks here: 3 dB of headroom, well clear of clipping after the device's mixing.
constexpr double kPeakDbfs = -3.0;

// A short, soft tap: a sine falling a tone, with a quieter octave that dies first.
std::vector<float> Menu() {
  const std::array tones{
      Tone{.startHz = 988.0, .endHz = 880.0, .envelope = {0.002, 0.018, 0.012, 0.07}},
      Tone{.startHz = 1976.0,
           .endHz = 1760.0,
           .gain = 0.25,
           .envelope = {0.002, 0.008, 0.012, 0.07}},
  };
  return Render(0.07, tones, kPeakDbfs);
}

// A woody knock: FM at a harmonic ratio whose brightness fades within a few tens of milliseconds.
std::vector<float> Hit() {
  const std::array tones{
      Tone{.startHz = 784.0,
           .endHz = 770.0,
           .modRatio = 2.0,
           .modIndex = 2.0,
           .modDecay = 0.02,
           .envelope = {0.0015, 0.028, 0.015, 0.10}},
  };
  return Render(0.10, tones, kPeakDbfs);
}

// The large ball's hit: an octave lower, a slightly metallic ratio and a sub tone below it.
std::vector<float> HitLarge() {
  const std::array tones{
      Tone{.startHz = 392.0,
           .endHz = 380.0,
           .modRatio = 1.41,
           .modIndex = 3.0,
           .modDecay = 0.035,
           .envelope = {0.002, 0.045, 0.02, 0.14}},
      Tone{.startHz = 196.0, .endHz = 190.0, .gain = 0.5, .envelope = {0.003, 0.06, 0.02, 0.14}},
  };
  return Render(0.14, tones, kPeakDbfs);
}

// The ball climbing its lane: a rising octave glide with a faint second harmonic.
std::vector<float> Lift() {
  const Envelope rise{0.02, 0.25, 0.06, 0.30};
  const std::array tones{
      Tone{.startHz = 440.0, .endHz = 880.0, .envelope = rise},
      Tone{.startHz = 880.0, .endHz = 1760.0, .gain = 0.2, .envelope = rise},
  };
  return Render(0.30, tones, kPeakDbfs);
}

// The shot: a quick downward sweep with a touch of FM edge.
std::vector<float> Shot() {
  const std::array tones{
      Tone{.startHz = 1320.0,
           .endHz = 560.0,
           .modRatio = 1.0,
           .modIndex = 0.8,
           .modDecay = 0.03,
           .envelope = {0.003, 0.035, 0.02, 0.09}},
  };
  return Render(0.09, tones, kPeakDbfs);
}

// A sine held at one pitch.
Tone Steady(double start, double hz, double gain, Envelope envelope) {
  return Tone{.start = start, .startHz = hz, .endHz = hz, .gain = gain, .envelope = envelope};
}

// A bell-like note: FM at twice the carrier, mellowing as it rings.
Tone Bell(double start, double hz, double index, double mellowing, Envelope envelope) {
  return Tone{.start = start,
              .startHz = hz,
              .endHz = hz,
              .modRatio = 2.0,
              .modIndex = index,
              .modDecay = mellowing,
              .envelope = envelope};
}

// The warning: two falling beeps (A5 then F5), each with a soft third harmonic.
std::vector<float> Warning() {
  const Envelope beep{0.008, 0.15, 0.04, 0.27};
  const std::array tones{
      Steady(0.0, 880.0, 1.0, beep),
      Steady(0.0, 2640.0, 0.15, beep),
      Steady(0.30, 698.46, 1.0, beep),
      Steady(0.30, 2095.4, 0.15, beep),
  };
  return Render(0.60, tones, kPeakDbfs);
}

// Game over: a falling arpeggio of bells, G4 E4 C4, the last one ringing out over a low octave.
std::vector<float> GameOver() {
  const Envelope note{0.01, 0.25, 0.08, 0.45};
  const Envelope last{0.01, 0.45, 0.2, 0.70};
  const std::array tones{
      Bell(0.0, 392.0, 1.0, 0.2, note),
      Bell(0.25, 329.63, 1.0, 0.2, note),
      Bell(0.50, 261.63, 1.2, 0.35, last),
      Steady(0.50, 130.81, 0.3, last),
  };
  return Render(1.20, tones, kPeakDbfs);
}

struct Recipe {
  std::string_view name;
  std::vector<float> (*make)();
};

constexpr std::array kRecipes{
    Recipe{"sMenu", Menu},         Recipe{"sHit", Hit},   Recipe{"sHitLarge", HitLarge},
    Recipe{"sLift", Lift},         Recipe{"sShot", Shot}, Recipe{"sWarning", Warning},
    Recipe{"sGameOver", GameOver},
};

}  // namespace

std::optional<std::vector<float>> MakeSound(std::string_view name) {
  for (const Recipe& recipe : kRecipes) {
    if (recipe.name == name) return recipe.make();
  }
  return std::nullopt;
}

}  // namespace dribo::synth
