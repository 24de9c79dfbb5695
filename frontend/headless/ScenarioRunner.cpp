/*
 * Reads a script line by line, cuts each line into words and hands them to the handler for its
 * command. Handlers check their arguments first, then act through the shared HeadlessRunner, the
 * world or the caller's callbacks, and report failure as a non-empty text that ends the run. The
 * game boots lazily, before the first command other than `seed`, so a seed placed first is in
 * force while booting. Commands that ask for a number of frames charge them to a common budget
 * before running them.
 */
#include "frontend/headless/ScenarioRunner.h"

#include <chrono>
#include <thread>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <istream>
#include <ostream>
#include <utility>

#include "engine/World.h"
#include "engine/d2/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "frontend/headless/JsonLine.h"
#include "platform/DecimalText.h"
#include "platform/Json.h"
#include "platform/SettingsStore.h"

namespace frontend {

using platform::JsonQuote;  // shows the words of a line that cannot run

namespace {

// Beyond these a typo would keep the run busy for days instead of failing.
constexpr long long MAX_FRAMES = 10'000'000;
// At 1/60 s a frame this is 6,000,000 frames, below MAX_FRAMES. The error text in Seconds spells
// the number out, so change both together.
constexpr double MAX_SECONDS = 100'000;
// A window (or headless screen) side, in pixels, and how much longer one side may be than the
// other: the shapes of real screens and windows (an ultra-wide monitor is 3.6 to 1). The sky is
// built over the picture it covers the window with, which grows with the square of that ratio:
// at 80 to 1 each resize costs a quarter of a second.
constexpr long long MIN_WINDOW_SIDE = 100;
constexpr long long MAX_WINDOW_SIDE = 8192;
constexpr long long MAX_WINDOW_RATIO = 4;

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// The line up to its comment: a `#` at the start of a word.
std::string_view WithoutComment(std::string_view s) {
    // A `#` inside a word stays: `press Door#2` keeps its whole name, while `press Door #2` is cut
    // to `press Door`.
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] == '#' && (i == 0 || IsSpace(s[i - 1]))) return s.substr(0, i);
    return s;
}

// The words are views into `s`, not copies, so the text behind it must outlive them. Runs of
// blanks produce no empty words.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && IsSpace(s[i])) ++i;
        const size_t start = i;
        while (i < s.size() && !IsSpace(s[i])) ++i;
        if (i > start) out.push_back(s.substr(start, i - start));
    }
    return out;
}

template <class T>
bool Parse(std::string_view word, T& out) {
    // from_chars takes no leading plus, so one is dropped here: "+5" reads as 5. "+-5" keeps its
    // plus and is therefore refused instead of being read as -5.
    if (word.size() > 1 && word.front() == '+' && word[1] != '-') word.remove_prefix(1);
    // Only integers go through from_chars: emscripten's standard library has none for floats.
    if constexpr (std::is_floating_point_v<T>) {
        return platform::ParseDecimal(word, out);
    } else {
        const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
        // The whole word must be used up, so "12x" fails. `out` may already hold 12 by then, so
        // callers must not use it after a false result.
        return ec == std::errc{} && end == word.data() + word.size();
    }
}

// Reads the words at `from`, `from + 1` of a line as a screen point.
bool ParsePoint(const std::vector<std::string_view>& w, size_t from, engine::Vec2& p) {
    // Does no bounds check: the caller must have made sure that both words exist.
    return Parse(w[from], p.x) && Parse(w[from + 1], p.y);
}

// Compares bits because a NaN is not equal to itself under ==, so a stored NaN would otherwise not
// be recognized as a float.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The store's interface has typed getters with a caller's default and no way to ask a key's type,
// but a key read as another type than it holds gives the default. So a getter that answers the
// same for two different defaults has found the key's type.
std::string StoredValue(const platform::SettingsStore& store, const std::string& key) {
    JsonLine json;
    json.Add("key", key);
    if (!store.HasKey(key)) return json.Add("absent", true).str();
    // A key holding int 7 answers 7 to both calls and is shown as an int. A key of another type
    // answers 0 and then 1, so the search goes on to the next type.
    if (const int32_t i = store.GetInt(key, 0); i == store.GetInt(key, 1)) return json.Add("int", static_cast<int>(i)).str();
    if (const float f = store.GetFloat(key, 0.0f); SameBits(f, store.GetFloat(key, 1.0f))) return json.Add("float", f).str();
    if (const std::string s = store.GetString(key, ""); s == store.GetString(key, "-")) return json.Add("string", s).str();
    return json.Add("absent", true).str();  // a store that keeps other types: nothing we can show
}

}  // namespace

// Keeps references to the world and both streams, so all three must outlive the runner. runner_
// drives the same world that the handlers here read directly.
ScenarioRunner::ScenarioRunner(engine::World& world, std::ostream& out, std::ostream& err)
    : world_(world), runner_(world), out_(out), err_(err) {}

// `text` is reused for each line, and the words and rest of a Line point into it. They are valid
// only until the next getline, so a handler that keeps one must copy it.
int ScenarioRunner::Run(std::istream& script) {
    std::string text;
    for (int number = 1; std::getline(script, text); ++number) {
        std::string_view view = text;
        if (!view.empty() && view.back() == '\r') view.remove_suffix(1);  // scripts written on Windows
        view = Trim(WithoutComment(view));
        // The number counts blank and comment lines too, since the loop advances it even on
        // `continue`; errors thus match the line shown in an editor.
        Line line{number, Words(view), {}};
        if (line.words.empty()) continue;
        // `view` is already trimmed, so the command word starts at its first character and its
        // length is where the rest begins.
        line.rest = Trim(view.substr(line.words[0].size()));
        const std::string error = Execute(line);
        if (!error.empty()) {
            // Flushing the output first keeps earlier results ahead of the error when both streams
            // go to the same place.
            out_.flush();
            err_ << "line " << number << ": " << error << std::endl;
            return 2;
        }
    }
    // getline stops the loop on a read error just as it does at the end, so without this check a
    // script cut short would count as a success.
    if (script.bad()) {  // not the end of the script: it could not be read on
        out_.flush();
        err_ << "the script cannot be read to its end" << std::endl;
        return 2;
    }
    EnsureBooted();  // a script of comments alone still starts the game once
    out_.flush();
    return 0;
}

void ScenarioRunner::EnsureBooted() {
    if (booted_) return;
    // Set before the call, so the boot function is started at most once even if it throws or leads
    // back here.
    booted_ = true;
    if (boot_) boot_(world_);
}

std::string ScenarioRunner::Spend(long long frames) {
    // With a limit of 100 and 90 frames run, a request for 10 passes and one for 11 is refused. A
    // refused request adds nothing to the count, and a negative limit turns the check off.
    if (frameLimit_ >= 0 && frames > frameLimit_ - framesRun_)
        return "the script would run past its limit of " + std::to_string(frameLimit_) + " frames";
    framesRun_ += frames;
    return {};
}

// Each line goes out at once, so that whoever watches a long run sees what it has shown so far.
void ScenarioRunner::Print(const std::string& jsonLine) { out_ << jsonLine << '\n'
                                                               << std::flush; }

std::string ScenarioRunner::Execute(const Line& line) {
    const std::string_view command = line.words[0];
    // Handled ahead of EnsureBooted so that the generator can be seeded before the boot function
    // draws from it. Any later command, even an unknown one, boots the game first.
    if (command == "seed") return Seed(line);
    EnsureBooted();
    const size_t args = line.words.size() - 1;
    // For commands without a handler of their own: gives an empty string when the argument count
    // fits, else the usage text.
    auto exactly = [&](size_t n, const char* usage) -> std::string {
        return args == n ? std::string{} : std::string("usage: ") + usage;
    };
    if (command == "frames") return Frames(line);
    if (command == "seconds") return Seconds(line);
    if (command == "press") {
        if (line.rest.empty()) return "usage: press NAME";
        // Passes the rest of the line, not a single word, so object names may contain spaces.
        return runner_.Press(line.rest);
    }
    if (command == "touch") return Touch(line);
    if (command == "release") {
        if (auto e = exactly(0, "release"); !e.empty()) return e;
        runner_.Release();
        return {};
    }
    if (command == "drag") return Drag(line);
    if (command == "mouse") return Mouse(line);
    if (command == "key") return Key(line);
    if (command == "app") return App(line);
    if (command == "show") return Show(line, false);
    if (command == "tag") return Show(line, true);
    if (command == "store") return Store(line);
    if (command == "set") return Set(line);
    if (command == "scene") {
        if (auto e = exactly(0, "scene"); !e.empty()) return e;
        Print(JsonLine().Add("scene", world_.activeScene()).str());
        return {};
    }
    if (command == "screenshot") return Screenshot(line);
    if (command == "window") return Window(line);
    if (command == "await") return Await(line);
    // Reached only when no built-in word matched. If the same word was added twice, the one added
    // first runs.
    for (const auto& [word, run] : commands_)
        if (command == word) return run(line.rest);
    return "unknown command " + JsonQuote(command);
}

std::string ScenarioRunner::Seed(const Line& line) {
    uint64_t seed = 0;
    if (line.words.size() != 2) return "usage: seed N";
    // The target is unsigned, so from_chars refuses a minus sign and "-1" fails instead of
    // wrapping to a huge seed.
    if (!Parse(line.words[1], seed)) return "the seed must be a whole number from 0 up, not " + JsonQuote(line.words[1]);
    world_.random.Seed(seed);
    return {};
}

std::string ScenarioRunner::Frames(const Line& line) {
    const auto& w = line.words;
    if (w.size() != 2 && w.size() != 3) return "usage: frames N [DT]";
    long long n = 0;
    double dt = HeadlessRunner::FRAME;
    // Parsed as long long and limited to MAX_FRAMES, so the later cast to int cannot overflow.
    if (!Parse(w[1], n) || n < 0 || n > MAX_FRAMES)
        return "the frame count must be a whole number from 0 to " + std::to_string(MAX_FRAMES) + ", not " + JsonQuote(w[1]);
    if (w.size() == 3 && (!Parse(w[2], dt) || dt <= 0 || dt > 60))
        return "the frame length must be seconds above 0 and at most 60, not " + JsonQuote(w[2]);
    // Charged before the first tick: a line that would exceed the limit runs no frames at all, not
    // just some of them.
    if (auto e = Spend(n); !e.empty()) return e;
    runner_.Frames(static_cast<int>(n), dt);
    return {};
}

std::string ScenarioRunner::Seconds(const Line& line) {
    double s = 0;
    if (line.words.size() != 2) return "usage: seconds S";
    if (!Parse(line.words[1], s) || s < 0 || s > MAX_SECONDS)
        return "the seconds must be a number from 0 to 100000, not " + JsonQuote(line.words[1]);
    // Charges an upper bound, with one frame to spare for a tick that rounding may add. For 0.02 s
    // the quotient is 1.2, so 3 frames are charged while 2 are run.
    if (auto e = Spend(static_cast<long long>(std::ceil(s / HeadlessRunner::FRAME)) + 1); !e.empty()) return e;
    runner_.Seconds(s);
    return {};
}

std::string ScenarioRunner::Touch(const Line& line) {
    const auto& w = line.words;
    if (w.size() != 4) return "usage: touch began|moved|stationary|ended|canceled X Y";
    using engine::TouchPhase;
    TouchPhase phase;
    if (w[1] == "began")
        phase = TouchPhase::Began;
    else if (w[1] == "moved")
        phase = TouchPhase::Moved;
    else if (w[1] == "stationary")
        phase = TouchPhase::Stationary;
    else if (w[1] == "ended")
        phase = TouchPhase::Ended;
    else if (w[1] == "canceled" || w[1] == "cancelled")
        phase = TouchPhase::Canceled;
    else
        return "unknown touch phase " + JsonQuote(w[1]) + " (began, moved, stationary, ended or canceled)";
    engine::Vec2 p;
    if (!ParsePoint(w, 2, p)) return "touch needs a point in pixels: touch PHASE X Y";
    // Runs no frame itself. Two touch lines without a frame between them leave only the second
    // phase for the game to see.
    runner_.Touch(phase, p);
    return {};
}

std::string ScenarioRunner::Drag(const Line& line) {
    const auto& w = line.words;
    if (w.size() != 6) return "usage: drag X1 Y1 X2 Y2 FRAMES";
    engine::Vec2 from, to;
    if (!ParsePoint(w, 1, from) || !ParsePoint(w, 3, to)) return "drag needs two points in pixels: drag X1 Y1 X2 Y2 FRAMES";
    long long frames = 0;
    if (!Parse(w[5], frames) || frames < 1 || frames > MAX_FRAMES)
        return "the drag's frame count must be a whole number from 1 up, not " + JsonQuote(w[5]);
    // The two extra frames are those of the touch's start and end: a drag over 10 frames costs 12.
    if (auto e = Spend(frames + 2); !e.empty()) return e;
    runner_.Drag(from, to, static_cast<int>(frames));
    return {};
}

std::string ScenarioRunner::Mouse(const Line& line) {
    const auto& w = line.words;
    if (w.size() != 4 || (w[1] != "down" && w[1] != "up")) return "usage: mouse down|up X Y";
    engine::Vec2 p;
    if (!ParsePoint(w, 2, p)) return "mouse needs a point in pixels: mouse down|up X Y";
    runner_.Mouse(w[1] == "down", p);
    return {};
}

std::string ScenarioRunner::Key(const Line& line) {
    const auto& w = line.words;
    static constexpr const char* USAGE = "usage: key back|p|space|enter, or key left|right|up|down down|up";
    const std::string_view key = w.size() >= 2 ? w[1] : std::string_view();
    HeadlessRunner::Direction direction{};
    // Arrows are tried first because they need a third word for their state; in `key down down`
    // the first is the arrow and the second its state. With no key given, `key` is empty, matches
    // no arrow and ends in the usage text.
    if (HeadlessRunner::ParseDirection(key, direction)) {
        if (w.size() != 3 || (w[2] != "down" && w[2] != "up")) return USAGE;
        runner_.Arrow(direction, w[2] == "down");
        return {};
    }
    if (w.size() != 2) return USAGE;
    if (key == "back") {
        runner_.Back();
    } else if (key == "p" || key == "space") {
        runner_.PauseKey();
    } else if (key == "enter") {
        runner_.PrimaryKey();
    } else {
        return USAGE;
    }
    return {};
}

std::string ScenarioRunner::App(const Line& line) {
    const auto& w = line.words;
    if (w.size() != 2 || (w[1] != "background" && w[1] != "foreground")) return "usage: app background|foreground";
    runner_.Background(w[1] == "background");
    return {};
}

std::string ScenarioRunner::Show(const Line& line, bool byTag) {
    if (line.rest.empty()) return byTag ? "usage: tag TAG" : "usage: show NAME";
    engine::GameObject* object = byTag ? world_.FindWithTag(line.rest, true) : world_.Find(line.rest, true);
    // A missing object is an answer, not an error: it prints "found": false and the script goes
    // on, so scripts can check that something is gone.
    if (!object) {
        Print(JsonLine().Add(byTag ? "tag" : "name", line.rest).Add("found", false).str());
        return {};
    }
    Print(Describe(*object));
    return {};
}

// The one command that lets real time pass: answers from the network (the time server) arrive in
// real time, however fast the fake clock runs.
std::string ScenarioRunner::Await(const Line& line) {
    const auto& w = line.words;
    if (w.size() != 3 && w.size() != 4) return "usage: await NAME active|interactable [S]";
    const bool pressable = w[2] == "interactable";
    if (!pressable && w[2] != "active") return "the state must be active or interactable, not " + JsonQuote(w[2]);
    double limit = 10;
    if (w.size() == 4 && (!Parse(w[3], limit) || limit <= 0 || limit > 600))
        return "the seconds must be a number above 0 and at most 600, not " + JsonQuote(w[3]);
    // Looks the object up afresh on each check, since a frame may create, replace or remove it. A
    // missing object counts as not reached yet, so the wait can start before it exists.
    auto reached = [&] {
        const engine::GameObject* o = world_.Find(w[1], true);
        if (!o || !o->activeInHierarchy()) return false;
        const auto* button = o->GetComponent<engine::Button>();
        return !pressable || (button && button->IsInteractable());
    };
    // The state is tested before the first frame, so a wait that is already met costs no time.
    // `waited` adds up game time; the real wait is somewhat longer, because each tick's own run
    // time comes on top of the sleep.
    for (double waited = 0; !reached(); waited += HeadlessRunner::FRAME) {
        if (waited >= limit) return JsonQuote(w[1]) + " is not " + std::string(w[2]) + " in the time allowed";
        runner_.Frames(1);
        std::this_thread::sleep_for(std::chrono::duration<double>(HeadlessRunner::FRAME));
    }
    return {};
}

std::string ScenarioRunner::Describe(const engine::GameObject& o) const {
    // World-space values, and the lossy scale includes the parents' scales, so the output shows
    // where the object ends up, not its local settings.
    const engine::Vec3 p = o.transform.position(), s = o.transform.lossyScale();
    JsonLine json;
    json.Add("name", o.name).Add("tag", o.tag).Add("active", o.activeInHierarchy());
    json.Add("position", {p.x, p.y, p.z}).Add("rotation", o.transform.rotation()).Add("scale", {s.x, s.y, s.z});

    const auto* image = o.GetComponent<engine::Image>();
    const auto* text = o.GetComponent<engine::Text>();
    const auto* sprite = o.GetComponent<engine::SpriteRenderer>();
    if (text) json.Add("text", text->text);
    // One color is shown even if several components have one: the image's wins, then the text's,
    // then the sprite renderer's. With none of them the key is left out.
    const engine::Color* color = image ? &image->color : text ? &text->color
                                                     : sprite ? &sprite->color
                                                              : nullptr;
    if (color) json.Add("color", {color->r, color->g, color->b, color->a});
    if (image) json.Add("fill", image->fillAmount);
    // An image without a sprite falls through to the sprite renderer's picture. The mixed branches
    // yield a temporary, which the const reference keeps alive to the end of the function.
    const engine::SpritePtr& picture = image && image->sprite ? image->sprite : sprite ? sprite->sprite
                                                                                       : engine::SpritePtr{};
    if (picture) json.Add("sprite", picture->name);
    if (const auto* button = o.GetComponent<engine::Button>()) json.Add("interactable", button->IsInteractable());
    return json.str();
}

std::string ScenarioRunner::Store(const Line& line) {
    if (line.words.size() != 2) return "usage: store KEY";
    if (!store_) return "this run has no settings store";
    Print(StoredValue(*store_, std::string(line.words[1])));
    return {};
}

std::string ScenarioRunner::Set(const Line& line) {
    const auto& w = line.words;
    // Four words is the minimum for every type; only a string may have more, which is why the
    // exact count is checked further down.
    if (w.size() < 4) return "usage: set KEY int|float|string VALUE";
    if (!store_) return "this run has no settings store";
    const std::string key(w[1]);
    const std::string_view type = w[2];
    if (type == "string") {
        // The value is the rest of the line, spaces inside it included.
        const char* from = type.data() + type.size();
        // `type` and `rest` are views into the same line, so the pointer difference gives the
        // length of what follows the type word. In `set name string Red  Fox` the value is "Red
        // Fox" with both inner spaces kept, which joining the words would lose.
        store_->SetString(key, std::string(Trim(std::string_view(from, line.rest.data() + line.rest.size() - from))));
        return {};
    }
    if (w.size() != 4) return "usage: set KEY int|float VALUE (one word)";
    if (type == "int") {
        int32_t v = 0;
        // from_chars reports overflow of the 32-bit target, so 2147483648 is refused rather than
        // wrapped.
        if (!Parse(w[3], v)) return "an int value must be a whole number within 32 bits, not " + JsonQuote(w[3]);
        store_->SetInt(key, v);
        return {};
    }
    if (type == "float") {
        float v = 0;
        if (!Parse(w[3], v)) return "a float value must be a finite number, not " + JsonQuote(w[3]);
        store_->SetFloat(key, v);
        return {};
    }
    return "unknown value type " + JsonQuote(type) + " (int, float or string)";
}

std::string ScenarioRunner::Screenshot(const Line& line) {
    if (line.rest.empty()) return "usage: screenshot FILE";
    if (!screenshot_)
        return "screenshot needs the window front end; this run is headless without one "
               "(SDL_VIDEODRIVER=offscreen gives one without a display)";
    std::string why;
    // The rest of the line is the file name, so it may contain spaces. The callback fills `why`
    // when it fails.
    if (!screenshot_(std::string(line.rest), &why)) return "screenshot " + JsonQuote(line.rest) + " failed: " + why;
    return {};
}

std::string ScenarioRunner::Window(const Line& line) {
    const auto& w = line.words;
    if (w.size() != 3) return "usage: window W H";
    long long width = 0, height = 0;
    // Each word is paired with a pointer to its variable, so one check fills and limits both
    // sides. The width is tested first and is the one named if both are wrong.
    for (const auto& [word, side] : {std::pair{w[1], &width}, std::pair{w[2], &height}})
        if (!Parse(word, *side) || *side < MIN_WINDOW_SIDE || *side > MAX_WINDOW_SIDE)
            return "a window side must be a whole number of pixels from " + std::to_string(MIN_WINDOW_SIDE) + " to " +
                   std::to_string(MAX_WINDOW_SIDE) + ", not " + JsonQuote(word);
    // Multiplying instead of dividing keeps the test exact: 1600 x 400 passes at 4 to 1, 1601 x
    // 400 does not. The order of the sides does not matter, so tall windows follow the same rule.
    if (std::max(width, height) > MAX_WINDOW_RATIO * std::min(width, height))
        return "a window at most " + std::to_string(MAX_WINDOW_RATIO) + " times as long one way as the other, not " +
               std::to_string(width) + " x " + std::to_string(height);
    // The game sees the new shape at the start of the next frame, as after a real resize.
    if (!resize_) {
        world_.screen.width = static_cast<int>(width);
        world_.screen.height = static_cast<int>(height);
        return {};
    }
    std::string why;
    // With a callback, the screen size is not written here; bringing the new size to the world is
    // left to the callback.
    if (!resize_(static_cast<int>(width), static_cast<int>(height), &why)) return "window " + std::to_string(width) + " " + std::to_string(height) + " failed: " + why;
    return {};
}

}  // namespace frontend
