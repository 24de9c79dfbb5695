#include "art/MusicLoops.h"

#include <array>
#include <cmath>
#include <string>

#include "art/Rng.h"
#include "art/Synth.h"

namespace art {

namespace {

using Wave = Voice::Wave;
using Filter = Voice::Filter;

// A five-note scale from `root` (a MIDI note); degree 5 is the root an octave up.
struct Pentatonic {
    int root;
    std::array<int, 5> steps;

    int Note(int degree) const {
        int octave = degree >= 0 ? degree / 5 : -((-degree + 4) / 5);
        return root + 12 * octave + steps[static_cast<size_t>(degree - octave * 5)];
    }
    static Pentatonic Major(int root) { return {root, {0, 2, 4, 7, 9}}; }
    static Pentatonic Minor(int root) { return {root, {0, 3, 5, 7, 10}}; }
};

struct Chord {
    int root;  // MIDI note of the bass
    bool minor;
    std::array<int, 3> Tones() const { return {root, root + (minor ? 3 : 4), root + 7}; }
    bool Contains(int note) const {
        int pc = ((note - root) % 12 + 12) % 12;
        return pc == 0 || pc == (minor ? 3 : 4) || pc == 7;
    }
};

// Places notes of a loop on its beat grid; everything runs in beats until the last moment.
// The accompaniment repeats with the chord cycle, so it is rendered for one cycle and tiled;
// only the tune and the fills are played over the whole loop.
class Arranger {
public:
    Arranger(const LoopInfo& info, int cycleBars)
        : info_(info), cycleBars_(cycleBars), whole_(Frames(info, info.bars), true), cycle_(Frames(info, cycleBars), true) {}

    static int Frames(const LoopInfo& info, int bars) {
        return static_cast<int>(std::lround(bars * info.beatsPerBar * 60.0 / info.bpm * Synth::SAMPLE_RATE));
    }
    double Seconds(double beats) const { return beats * 60.0 / info_.bpm; }
    int Bars() const { return info_.bars; }
    int BeatsPerBar() const { return info_.beatsPerBar; }

    // Plays `voice` at MIDI `note` from `beat` for `beats`, its release running on past that.
    void Note(Voice voice, float note, double beat, double beats, bool whole = false) {
        voice.freq = Voice::MidiToHz(note);
        voice.length = static_cast<float>(Seconds(beats));
        (whole ? whole_ : cycle_).Play(voice, Seconds(beat));
    }
    void Hit(const Voice& voice, double beat, bool whole) { (whole ? whole_ : cycle_).Play(voice, Seconds(beat)); }

    // A drum line from a pattern of 16 steps a bar ('x' loud, 'o' soft) in every bar; given a bar
    // range it is a fill played only there.
    void Drums(const Voice& voice, const std::string& pattern) { DrumBars(voice, pattern, 0, cycleBars_ - 1, false); }
    void Fill(const Voice& voice, const std::string& pattern, int bar) { DrumBars(voice, pattern, bar, bar, true); }
    void DrumBars(const Voice& voice, const std::string& pattern, int firstBar, int lastBar, bool whole) {
        for (int bar = firstBar; bar <= lastBar; ++bar)
            for (size_t step = 0; step < pattern.size(); ++step) {
                if (pattern[step] != 'x' && pattern[step] != 'o') continue;
                Voice v = voice;
                if (pattern[step] == 'o') v.amp *= 0.5f;
                v.seed = static_cast<uint32_t>(bar * 64 + static_cast<int>(step) + 1);
                Hit(v, bar * BeatsPerBar() + static_cast<double>(step) * BeatsPerBar() / static_cast<double>(pattern.size()), whole);
            }
    }

    // A bass line: pattern of 8 steps a bar ('r' root, 'f' fifth, 'o' octave, '.' hold).
    void Bass(Voice voice, const std::vector<Chord>& chords, const std::string& pattern) {
        double step = BeatsPerBar() / static_cast<double>(pattern.size());
        for (int bar = 0; bar < cycleBars_; ++bar) {
            const Chord& chord = chords[static_cast<size_t>(bar) % chords.size()];
            for (size_t i = 0; i < pattern.size(); ++i) {
                char c = pattern[i];
                int offset = c == 'r' ? 0 : c == 'f' ? 7
                                        : c == 'o'   ? 12
                                                     : -1;
                if (offset < 0) continue;
                size_t held = 1;
                while (i + held < pattern.size() && pattern[i + held] == '.') ++held;
                Note(voice, static_cast<float>(chord.root + offset), bar * BeatsPerBar() + i * step, held * step * 0.9);
            }
        }
    }

    // Sustained chords, one a bar, voiced around `centre`.
    void Pad(const Voice& voice, const std::vector<Chord>& chords, int centre) {
        for (int bar = 0; bar < cycleBars_; ++bar) {
            const Chord& chord = chords[static_cast<size_t>(bar) % chords.size()];
            for (int tone : chord.Tones()) {
                while (tone < centre - 6) tone += 12;
                while (tone > centre + 6) tone -= 12;
                Note(voice, static_cast<float>(tone), bar * BeatsPerBar(), BeatsPerBar());
            }
        }
    }

    // Broken chords: `pattern` lists chord-tone indices per step (0-2, 3 = root an octave up).
    void Arpeggio(const Voice& voice, const std::vector<Chord>& chords, const std::string& pattern, int octave) {
        double step = BeatsPerBar() / static_cast<double>(pattern.size());
        for (int bar = 0; bar < cycleBars_; ++bar) {
            auto tones = chords[static_cast<size_t>(bar) % chords.size()].Tones();
            for (size_t i = 0; i < pattern.size(); ++i) {
                if (pattern[i] < '0' || pattern[i] > '3') continue;
                int index = pattern[i] - '0';
                int note = (index == 3 ? tones[0] + 12 : tones[static_cast<size_t>(index)]) + 12 * octave;
                Voice v = voice;
                v.pan = (i % 2 == 0 ? -0.35f : 0.35f);
                Note(v, static_cast<float>(note), bar * BeatsPerBar() + i * step, step);
            }
        }
    }

    // A generated tune: two-bar phrases in the form A A' A B, each note from the pentatonic scale,
    // strong beats landing on chord tones and the last phrase coming home to the root.
    // `rhythms` holds one pattern of 8 steps per bar of a phrase ('x' note, '.' hold, '-' rest).
    void Melody(const Voice& voice, const Pentatonic& scale, const std::vector<Chord>& chords,
                const std::vector<std::string>& rhythms, int lowDegree, int highDegree, uint32_t seed) {
        Rng rng(seed);
        int phraseBars = static_cast<int>(rhythms.size());
        std::vector<std::pair<double, int>> phraseA = Phrase(rng, scale, chords, rhythms, 0, lowDegree, highDegree, false);
        std::vector<std::pair<double, int>> phraseB = Phrase(rng, scale, chords, rhythms, 0, lowDegree, highDegree, true);
        std::vector<std::pair<double, int>> variant = Phrase(rng, scale, chords, rhythms, 0, lowDegree, highDegree, false);
        int phrases = std::max(1, Bars() / phraseBars);
        for (int p = 0; p < phrases; ++p) {
            const auto& body = p == phrases - 1 ? phraseB : (p % 4 == 1 ? variant : phraseA);
            double offset = p * phraseBars * BeatsPerBar();
            for (size_t i = 0; i < body.size(); ++i) {
                if (body[i].second == REST) continue;
                double end = i + 1 < body.size() ? body[i + 1].first : phraseBars * BeatsPerBar();
                Note(voice, static_cast<float>(scale.Note(body[i].second)), offset + body[i].first, (end - body[i].first) * 0.92, true);
            }
        }
    }

    // Lays the accompaniment under the whole loop, adds the echo and makes the clip.
    engine::AudioClipPtr Finish(const std::string& name, double echoBeats, float feedback, float mix) {
        whole_.AddTiled(cycle_);
        whole_.Echo(Seconds(echoBeats), feedback, mix);
        return whole_.ToClip(name, MusicLoops::PEAK);
    }

private:
    static constexpr int REST = -1000;

    // One phrase as (beat, degree) onsets; rests are onsets of REST that end the note before.
    std::vector<std::pair<double, int>> Phrase(Rng& rng, const Pentatonic& scale, const std::vector<Chord>& chords,
                                               const std::vector<std::string>& rhythms, int firstBar, int low, int high,
                                               bool cadence) const {
        std::vector<std::pair<double, int>> out;
        int degree = (low + high) / 2;
        for (size_t bar = 0; bar < rhythms.size(); ++bar) {
            const Chord& chord = chords[(static_cast<size_t>(firstBar) + bar) % chords.size()];
            const std::string& rhythm = rhythms[bar];
            double step = BeatsPerBar() / static_cast<double>(rhythm.size());
            for (size_t i = 0; i < rhythm.size(); ++i) {
                double beat = bar * BeatsPerBar() + i * step;
                if (rhythm[i] == '-') {
                    out.push_back({beat, REST});
                    continue;
                }
                if (rhythm[i] != 'x') continue;
                static const int moves[] = {-2, -1, -1, -1, 0, 1, 1, 1, 2};
                degree = std::clamp(degree + moves[rng.Int(0, 8)], low, high);
                bool strong = (i * 2) % rhythm.size() == 0;
                if (strong) degree = NearestChordTone(scale, chord, degree, low, high);
                out.push_back({beat, degree});
            }
        }
        if (cadence && !out.empty()) {
            // End on the root nearest to where the tune is.
            for (auto it = out.rbegin(); it != out.rend(); ++it) {
                if (it->second == REST) continue;
                it->second = static_cast<int>(std::lround(it->second / 5.0)) * 5;
                it->second = std::clamp(it->second, low, high);
                break;
            }
        }
        return out;
    }

    static int NearestChordTone(const Pentatonic& scale, const Chord& chord, int degree, int low, int high) {
        for (int distance = 0; distance <= 3; ++distance)
            for (int sign : {1, -1}) {
                int d = degree + sign * distance;
                if (d >= low && d <= high && chord.Contains(scale.Note(d))) return d;
            }
        return degree;
    }

    LoopInfo info_;
    int cycleBars_;
    Synth whole_, cycle_;
};

// ---- the instruments ----

Voice Kick(float amp) {
    Voice v;
    v.freq = 150;
    v.freqEnd = 45;
    v.glide = 0.08f;
    v.attack = 0.001f;
    v.decay = 0.18f;
    v.length = 0.22f;
    v.release = 0.06f;
    v.amp = amp;
    return v;
}

Voice NoiseHit(Filter filter, float cutoff, float decay, float amp, float pan = 0) {
    Voice v;
    v.wave = Wave::Noise;
    v.filter = filter;
    v.cutoff = cutoff;
    v.attack = 0.001f;
    v.decay = decay;
    v.length = decay * 1.5f;
    v.release = decay;
    v.amp = amp;
    v.pan = pan;
    return v;
}

Voice Snare(float amp) {
    Voice v = NoiseHit(Filter::BandPass, 1800, 0.09f, amp);
    v.resonance = 0.8f;
    return v;
}

Voice Hat(float amp) { return NoiseHit(Filter::HighPass, 7500, 0.025f, amp, 0.25f); }

Voice Bass(Wave wave, float cutoff, float amp) {
    Voice v;
    v.wave = wave;
    v.filter = Filter::LowPass;
    v.cutoff = cutoff;
    v.attack = 0.005f;
    v.decay = 0.3f;
    v.sustain = 0.6f;
    v.release = 0.06f;
    v.amp = amp;
    return v;
}

Voice Pad(float cutoff, float amp, float attack) {
    Voice v;
    v.wave = Wave::Saw;
    v.detune = 14;
    v.filter = Filter::LowPass;
    v.cutoff = cutoff;
    v.attack = attack;
    v.decay = 2;
    v.sustain = 0.8f;
    v.release = attack;
    v.amp = amp;
    return v;
}

Voice Lead(Wave wave, float cutoff, float amp) {
    Voice v;
    v.wave = wave;
    v.pulseWidth = 0.3f;
    v.filter = Filter::LowPass;
    v.cutoff = cutoff;
    v.attack = 0.008f;
    v.decay = 0.25f;
    v.sustain = 0.35f;
    v.release = 0.12f;
    v.amp = amp;
    v.vibratoRate = 5;
    v.vibratoDepth = 0.08f;
    return v;
}

Voice Bell(float amp, float ratio, float index, float decay) {
    Voice v;
    v.fmRatio = ratio;
    v.fmIndex = index;
    v.fmDecay = decay * 0.4f;
    v.attack = 0.002f;
    v.decay = decay;
    v.release = decay;
    v.amp = amp;
    return v;
}

// ---- the loops ----

engine::AudioClipPtr Standard(const LoopInfo& info) {
    Arranger a(info, 4);
    const std::vector<Chord> chords = {{45, true}, {41, false}, {48, false}, {43, false}};  // Am F C G
    const Pentatonic scale = Pentatonic::Minor(57);                                         // A C D E G
    a.Drums(Kick(0.9f), "x.......x.......");
    a.Drums(Snare(0.35f), "....x.......x...");
    a.Drums(Hat(0.18f), "o.x.o.x.o.x.o.xo");
    a.Fill(Snare(0.3f), "............x.xx", info.bars - 1);
    a.Bass(Bass(Wave::Triangle, 900, 0.55f), chords, "r..rf.o.");
    a.Pad(Pad(1100, 0.09f, 0.3f), chords, 60);
    a.Arpeggio(Bell(0.1f, 2, 1.2f, 0.25f), chords, "0123210-0123213-", 1);
    a.Melody(Lead(Wave::Square, 2600, 0.26f), scale, chords, {"x.x.x..x", "x...x.--"}, 5, 13, 12);
    return a.Finish("music_standard", 0.75, 0.3f, 0.25f);
}

engine::AudioClipPtr Fast(const LoopInfo& info) {
    Arranger a(info, 4);
    const std::vector<Chord> chords = {{40, true}, {36, false}, {43, false}, {38, false}};  // Em C G D
    const Pentatonic scale = Pentatonic::Minor(64);                                         // E G A B D
    a.Drums(Kick(0.95f), "x...x...x...x...");
    a.Drums(Snare(0.4f), "....x.......x...");
    a.Drums(Hat(0.2f), "xoxoxoxoxoxoxoxo");
    a.Fill(Snare(0.35f), "........x.x.xxxx", info.bars - 1);
    a.Bass(Bass(Wave::Saw, 700, 0.45f), chords, "r.o.r.o.r.o.f.o.");
    a.Pad(Pad(1400, 0.07f, 0.05f), chords, 62);
    a.Melody(Lead(Wave::Saw, 3200, 0.2f), scale, chords, {"x.xxx.x.", "x.x.x.x-"}, 3, 12, 34);
    return a.Finish("music_fast", 0.5, 0.25f, 0.2f);
}

engine::AudioClipPtr Spooky(const LoopInfo& info) {
    Arranger a(info, 4);
    const std::vector<Chord> chords = {{38, true}, {38, true}, {34, false}, {33, false}};  // Dm Dm Bb A
    const Pentatonic scale = Pentatonic::Minor(62);                                        // D F G A C
    // A slow heartbeat instead of a beat.
    a.Drums(Kick(0.7f), "x..x............");
    a.Bass(Bass(Wave::Sine, 400, 0.5f), chords, "r.......");
    Voice drone = Pad(600, 0.12f, 1.2f);
    drone.vibratoRate = 0.3f;
    drone.vibratoDepth = 0.1f;
    a.Pad(drone, chords, 52);
    Voice theremin;
    theremin.attack = 0.25f;
    theremin.decay = 2;
    theremin.sustain = 0.8f;
    theremin.release = 0.4f;
    theremin.amp = 0.22f;
    theremin.vibratoRate = 5.5f;
    theremin.vibratoDepth = 0.35f;
    a.Melody(theremin, scale, chords, {"x...x.x.", "x.......", "x...x...", "----x..."}, 2, 9, 66);
    a.Arpeggio(Bell(0.07f, 3.5f, 2.0f, 0.6f), chords, "3---------2-----", 1);
    return a.Finish("music_spooky", 1.0, 0.45f, 0.4f);
}

engine::AudioClipPtr LightningStorm(const LoopInfo& info) {
    Arranger a(info, 4);
    const std::vector<Chord> chords = {{36, true}, {36, true}, {32, false}, {34, false}};  // Cm Cm Ab Bb
    const Pentatonic scale = Pentatonic::Minor(60);                                        // C Eb F G Bb
    a.Drums(Kick(0.9f), "x.....x...x.....");
    a.Drums(Snare(0.45f), "....x.......x...");
    a.Drums(Hat(0.16f), "xxoxxxoxxxoxxxox");
    Voice tom = Kick(0.4f);
    tom.freq = 220;
    tom.freqEnd = 110;
    a.Fill(tom, "..........x.x.x.", info.bars - 1);
    a.Bass(Bass(Wave::Saw, 600, 0.42f), chords, "rrorrrorrrofrror");
    Voice stab = Pad(2000, 0.08f, 0.01f);
    stab.decay = 0.15f;
    stab.sustain = 0.0f;
    a.Arpeggio(stab, chords, "0--0--0-----0---", 1);
    a.Melody(Lead(Wave::Square, 3000, 0.18f), scale, chords, {"x.x.x.x.", "xx.x..--"}, 5, 13, 90);
    return a.Finish("music_lightning", 0.75, 0.3f, 0.2f);
}

engine::AudioClipPtr Hearts(const LoopInfo& info) {
    Arranger a(info, 4);
    const std::vector<Chord> chords = {{41, false}, {38, true}, {46, false}, {48, false}};  // F Dm Bb C
    const Pentatonic scale = Pentatonic::Major(65);                                         // F G A C D
    a.Drums(Kick(0.6f), "x.......x.......");
    a.Drums(NoiseHit(Filter::BandPass, 6000, 0.04f, 0.12f, -0.3f), "..x...x...x...xx");
    a.Bass(Bass(Wave::Sine, 500, 0.5f), chords, "r...f.r.");
    // A soft electric piano: a bell-like attack that mellows into a pure tone.
    Voice keys = Bell(0.1f, 1.0f, 1.6f, 1.2f);
    keys.sustain = 0.3f;
    a.Pad(keys, chords, 62);
    a.Melody(Bell(0.2f, 2.0f, 1.0f, 0.6f), scale, chords, {
                                                              "x..x..x.",
                                                              "x.x.x...",
                                                              "x..x..x.",
                                                              "x.......",
                                                          },
             5, 12, 20);
    return a.Finish("music_hearts", 0.75, 0.35f, 0.3f);
}

}  // namespace

void MusicLoops::AddRecipes(SoundRecipes& out) {
    auto add = [&](const char* name, LoopInfo info, engine::AudioClipPtr (*make)(const LoopInfo&)) {
        out.push_back({name, [info, make] { return make(info); }, info});
    };
    add("music_standard", {112, 16, 4}, Standard);
    add("music_fast", {150, 16, 4}, Fast);
    add("music_spooky", {84, 8, 4}, Spooky);
    add("music_lightning", {140, 16, 4}, LightningStorm);
    add("music_hearts", {100, 8, 4}, Hearts);
}

}  // namespace art
