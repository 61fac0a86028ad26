// Loudness of a sound as ITU-R BS.1770 measures it (LUFS): both channels K-weighted
// (a high shelf of +4 dB above about 1.7 kHz, a high pass at 38 Hz), their mean square
// over 400 ms blocks every 100 ms, the blocks gated at -70 LUFS and then at 10 LU below
// the mean of the blocks left.  The same measure scripts/make-clips levels the words by.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>
#include <vector>

#include "wav.h"

namespace drobinek::test {

namespace loudness_detail {

struct Biquad {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double operator()(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        return y;
    }
};

inline Biquad Normalised(double b0, double b1, double b2, double a0, double a1, double a2) {
    return {b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
}

// The two stages of K-weighting at `rate` frames per second.
inline std::vector<Biquad> KWeighting(double rate) {
    const double pi = std::numbers::pi;
    double g = 3.99984385397, q = 0.7071752369554193, fc = 1681.9744509555319;
    const double A = std::pow(10.0, g / 40), r = std::sqrt(A);
    double w = 2 * pi * fc / rate, al = std::sin(w) / (2 * q), c = std::cos(w);
    const Biquad shelf = Normalised(A * ((A + 1) + (A - 1) * c + 2 * r * al), -2 * A * ((A - 1) + (A + 1) * c),
                                    A * ((A + 1) + (A - 1) * c - 2 * r * al), (A + 1) - (A - 1) * c + 2 * r * al,
                                    2 * ((A - 1) - (A + 1) * c), (A + 1) - (A - 1) * c - 2 * r * al);
    q = 0.5003270373253953, fc = 38.13547087613982;
    w = 2 * pi * fc / rate, al = std::sin(w) / (2 * q), c = std::cos(w);
    const Biquad highPass = Normalised((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + al, -2 * c, 1 - al);
    return {shelf, highPass};
}

inline double Lufs(double meanSquare) { return meanSquare > 0 ? -0.691 + 10 * std::log10(meanSquare) : -200.0; }

}  // namespace loudness_detail

// The integrated loudness in LUFS of 16-bit little-endian PCM with `channels`
// interleaved channels at `rate` frames per second.  -200 for silence; a sound shorter
// than a block is measured as one block.
inline double IntegratedLoudness(std::span<const unsigned char> pcm, int channels, double rate = 44100) {
    using namespace loudness_detail;
    const std::size_t frames = pcm.size() / (2 * static_cast<std::size_t>(channels));
    std::vector<std::vector<double>> squares(static_cast<std::size_t>(channels), std::vector<double>(frames));
    for (int ch = 0; ch < channels; ++ch) {
        std::vector<Biquad> k = KWeighting(rate);
        for (std::size_t i = 0; i < frames; ++i) {
            double v = static_cast<std::int16_t>(Le16(pcm, (i * channels + ch) * 2)) / 32768.0;
            for (Biquad& f : k) v = f(v);
            squares[static_cast<std::size_t>(ch)][i] = v * v;
        }
    }
    const auto block = static_cast<std::size_t>(0.4 * rate), step = static_cast<std::size_t>(0.1 * rate);
    std::vector<double> z;
    for (std::size_t at = 0; at == 0 || at + block <= frames; at += step) {
        const std::size_t end = std::min(frames, at + block);
        double sum = 0;
        for (const auto& s : squares)
            for (std::size_t i = at; i < end; ++i) sum += s[i];
        z.push_back(sum / static_cast<double>(block));
        if (end == frames) break;
    }
    const auto meanOf = [&](double gate) {
        double sum = 0;
        int n = 0;
        for (double p : z)
            if (Lufs(p) > gate) sum += p, ++n;
        return n ? sum / n : 0.0;
    };
    const double ungated = meanOf(-70);
    if (ungated <= 0) return -200.0;
    return Lufs(meanOf(std::max(-70.0, Lufs(ungated) - 10)));
}

}  // namespace drobinek::test
