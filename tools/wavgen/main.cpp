// wavgen OUTDIR
// Synthesises the program's two sounds into OUTDIR as 16-bit PCM mono WAVE files at 44.1 kHz:
// Signal.wav, the quarter-hour chime (two bell tones falling a major third, "ding-dong"), and
// Alarm.wav, the alarm (two pairs of bright beeps). The alarm is started every second while it
// rings, so it lasts less than one. Pure arithmetic, no randomness: every build writes the same bytes.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kTwoPi = 2 * std::numbers::pi;

using Samples = std::vector<double>;

// A struck bell: a few partials (the strike's inharmonic one included) that die away, the higher
// ones faster, after an attack short enough to be heard as a strike but without a click.
void add_bell(Samples& out, double start_s, double freq, double decay_s, double gain) {
    struct Partial {
        double ratio, level, decay_factor;
    };
    constexpr Partial partials[] = {{1.0, 1.0, 1.0}, {2.0, 0.35, 0.6}, {2.76, 0.18, 0.4}, {4.07, 0.08, 0.25}};
    const std::size_t first = std::size_t(start_s * kRate);
    for (std::size_t i = first; i < out.size(); ++i) {
        const double t = double(i - first) / kRate;
        const double attack = std::min(1.0, t / 0.004);
        double v = 0;
        for (const Partial& p : partials) v += p.level * std::exp(-t / (decay_s * p.decay_factor)) * std::sin(kTwoPi * freq * p.ratio * t);
        out[i] += gain * attack * v;
    }
}

// A beep with a few odd harmonics (a softened square wave), ramped in and out.
void add_beep(Samples& out, double start_s, double length_s, double freq, double gain) {
    const std::size_t first = std::size_t(start_s * kRate), n = std::size_t(length_s * kRate);
    const double ramp = 0.005;
    for (std::size_t k = 0; k < n && first + k < out.size(); ++k) {
        const double t = double(k) / kRate;
        const double env = std::min({1.0, t / ramp, (length_s - t) / ramp});
        const double v = std::sin(kTwoPi * freq * t) + std::sin(kTwoPi * 3 * freq * t) / 4 + std::sin(kTwoPi * 5 * freq * t) / 10;
        out[first + k] += gain * env * v;
    }
}

// Scales to the peak and fades the last milliseconds out, so the file ends on silence.
std::vector<std::int16_t> to_pcm(Samples s, double peak) {
    double top = 0;
    for (double v : s) top = std::max(top, std::abs(v));
    const std::size_t fade = std::min<std::size_t>(s.size(), kRate / 50);
    for (std::size_t k = 0; k < fade; ++k) s[s.size() - 1 - k] *= double(k) / double(fade);
    std::vector<std::int16_t> pcm(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) pcm[i] = std::int16_t(std::lround(s[i] / (top > 0 ? top : 1) * peak * 32767));
    return pcm;
}

void put32(std::FILE* f, std::uint32_t v) {
    const unsigned char b[4] = {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16), std::uint8_t(v >> 24)};
    std::fwrite(b, 1, 4, f);
}

void put16(std::FILE* f, std::uint16_t v) {
    const unsigned char b[2] = {std::uint8_t(v), std::uint8_t(v >> 8)};
    std::fwrite(b, 1, 2, f);
}

bool write_wav(const std::string& path, const std::vector<std::int16_t>& pcm) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "wavgen: cannot write %s\n", path.c_str());
        return false;
    }
    const std::uint32_t data_bytes = std::uint32_t(pcm.size() * 2);
    std::fwrite("RIFF", 1, 4, f);
    put32(f, 36 + data_bytes);
    std::fwrite("WAVEfmt ", 1, 8, f);
    put32(f, 16);
    put16(f, 1);  // PCM
    put16(f, 1);  // mono
    put32(f, kRate);
    put32(f, kRate * 2);
    put16(f, 2);
    put16(f, 16);
    std::fwrite("data", 1, 4, f);
    put32(f, data_bytes);
    for (std::int16_t v : pcm) put16(f, std::uint16_t(v));
    const bool ok = std::fclose(f) == 0;
    if (ok) std::printf("%s (%.2f s)\n", path.c_str(), double(pcm.size()) / kRate);
    return ok;
}

Samples chime() {
    Samples s(std::size_t(1.1 * kRate), 0.0);
    add_bell(s, 0.0, 659.26, 0.45, 1.0);   // E5
    add_bell(s, 0.38, 523.25, 0.55, 1.0);  // C5
    return s;
}

Samples alarm() {
    Samples s(std::size_t(0.9 * kRate), 0.0);
    for (double start : {0.0, 0.15, 0.45, 0.6}) add_beep(s, start, 0.1, 1046.5, 1.0);  // C6
    return s;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: wavgen OUTDIR\n");
        return 2;
    }
    const std::string dir = argv[1];
    bool ok = write_wav(dir + "/Signal.wav", to_pcm(chime(), 0.7));
    ok = write_wav(dir + "/Alarm.wav", to_pcm(alarm(), 0.6)) && ok;
    return ok ? 0 : 1;
}
