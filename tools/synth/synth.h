// The building blocks of the game's sounds: enveloped tones, plain sine or two-operator FM, with
// an optional exponential pitch glide, mixed and scaled to a peak level. Every envelope rises from
// and falls back to silence along a raised cosine, so no sound starts or ends with a click.
#pragma once

#include <span>
#include <vector>

namespace dribo::synth {

inline constexpr int kSampleRate = 44100;

/// Loudness over a tone's life (all in seconds): a raised-cosine rise over `attack`, an
/// exponential fall with time constant `decay`, and a raised-cosine fade to silence over the last
/// `release` of `length`.
struct Envelope {
  double attack = 0.002;
  double decay = 0.05;
  double release = 0.01;
  double length = 0.1;

  /// Gain at `t` seconds into the tone: 0 outside [0, length), at most 1.
  double At(double t) const;
};

/// One voice of a sound. The carrier glides exponentially from `startHz` to `endHz` over the
/// envelope's length; with a modulator ratio above 0 it is phase-modulated by a sine at that
/// multiple of the carrier, with an index that falls from `modIndex` with time constant
/// `modDecay` (a bright strike that mellows).
struct Tone {
  double start = 0.0;  // seconds into the sound
  double startHz = 440.0;
  double endHz = 440.0;
  double gain = 1.0;
  double modRatio = 0.0;
  double modIndex = 0.0;
  double modDecay = 1.0;
  Envelope envelope;
};

/// Mixes `tones` into `lengthSeconds` of samples at kSampleRate, scaled so that the loudest
/// sample sits at `peakDbfs` (below 0).
std::vector<float> Render(double lengthSeconds, std::span<const Tone> tones, double peakDbfs);

}  // namespace dribo::synth
