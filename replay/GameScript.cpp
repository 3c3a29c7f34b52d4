#include "GameScript.h"

#include <charconv>
#include <cstdio>

namespace replay {

namespace {

struct Word {
    std::string_view name;
    GameEvent::Kind kind;
};

constexpr std::array<Word, 10> kWords{{
    {"start", GameEvent::Kind::Start},
    {"pause", GameEvent::Kind::Pause},
    {"stop", GameEvent::Kind::Stop},
    {"tick", GameEvent::Kind::Tick},
    {"key", GameEvent::Kind::Key},
    {"speed", GameEvent::Kind::Speed},
    {"color", GameEvent::Kind::Color},
    {"keys", GameEvent::Kind::Keys},
    {"sound", GameEvent::Kind::Sound},
    {"paint", GameEvent::Kind::Paint},
}};

std::vector<std::string_view> SplitWords(std::string_view line)
{
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) {
            ++i;
        }
        const std::size_t start = i;
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
            ++i;
        }
        if (i > start) {
            words.push_back(line.substr(start, i - start));
        }
    }
    return words;
}

// A whole decimal or 0x hexadecimal number within [low, high], or nullopt.
std::optional<std::uint32_t> Number(std::string_view text, std::uint32_t low, std::uint32_t high)
{
    int base = 10;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < low
        || value > high) {
        return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

std::string Range(std::uint32_t low, std::uint32_t high)
{
    return std::to_string(low) + ".." + std::to_string(high);
}

} // namespace

ParsedLine ParseLine(std::string_view line, int number)
{
    if (const auto hash = line.find('#'); hash != std::string_view::npos) {
        line = line.substr(0, hash);
    }
    const auto words = SplitWords(line);
    if (words.empty()) {
        return {};
    }
    auto fail = [number](std::string message) {
        return ParsedLine{std::nullopt, ParseError{number, std::move(message)}};
    };

    GameEvent event;
    event.line = number;
    const Word* word = nullptr;
    for (const Word& w : kWords) {
        if (w.name == words[0]) {
            word = &w;
        }
    }
    if (word == nullptr) {
        return fail("unknown event '" + std::string(words[0]) + "'");
    }
    event.kind = word->kind;
    const std::string name(word->name);

    // How many numbers each event takes, at least and at most, and their ranges.
    struct Argument {
        std::uint32_t low;
        std::uint32_t high;
        const char* what;
    };
    std::vector<Argument> arguments;
    std::size_t required = 0;
    switch (event.kind) {
    case GameEvent::Kind::Start:
    case GameEvent::Kind::Pause:
    case GameEvent::Kind::Stop:
    case GameEvent::Kind::Paint:
        break;
    case GameEvent::Kind::Tick:
        arguments = {{1, kMaxCount, "count"}};
        break;
    case GameEvent::Kind::Key:
        arguments = {{0, 255, "key code"}, {1, kMaxCount, "count"}};
        required = 1;
        break;
    case GameEvent::Kind::Speed:
        arguments = {{1, 20, "speed"}};
        required = 1;
        break;
    case GameEvent::Kind::Color:
        arguments = {{0, 0xFFFFFF, "colour"}};
        required = 1;
        break;
    case GameEvent::Kind::Keys:
        arguments = {{0, 255, "down key"}, {0, 255, "left key"}, {0, 255, "right key"},
            {0, 255, "rotate key"}};
        required = 4;
        break;
    case GameEvent::Kind::Sound:
        if (words.size() != 2 || (words[1] != "on" && words[1] != "off")) {
            return fail("sound takes 'on' or 'off'");
        }
        event.values[0] = words[1] == "on" ? 1 : 0;
        return {event, std::nullopt};
    }

    const std::size_t given = words.size() - 1;
    if (given < required || given > arguments.size()) {
        const std::string expected = arguments.empty() ? std::string("no")
            : required == arguments.size()
            ? std::to_string(required)
            : std::to_string(required) + " or " + std::to_string(arguments.size());
        return fail(name + " takes " + expected + (arguments.size() == 1 ? " number" : " numbers")
            + ", not " + std::to_string(given));
    }
    for (std::size_t i = 0; i < given; ++i) {
        const Argument& argument = arguments[i];
        const auto value = Number(words[i + 1], argument.low, argument.high);
        if (!value) {
            return fail(name + ": " + argument.what + " '" + std::string(words[i + 1])
                + "' is not a number in " + Range(argument.low, argument.high));
        }
        const bool isCount = std::string_view(argument.what) == "count";
        if (isCount) {
            event.count = *value;
        } else {
            event.values[i] = *value;
        }
    }
    return {event, std::nullopt};
}

ParsedScript ParseScript(std::istream& in)
{
    ParsedScript script;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        ParsedLine parsed = ParseLine(line, number);
        if (parsed.error) {
            script.error = std::move(parsed.error);
            return script;
        }
        if (parsed.event) {
            script.events.push_back(*parsed.event);
        }
    }
    if (in.bad()) {
        script.error = ParseError{number, "read error"};
    }
    return script;
}

std::string FormatEvent(const GameEvent& event)
{
    const auto& v = event.values;
    auto counted = [&](std::string text) {
        return event.count == 1 ? text : text + " " + std::to_string(event.count);
    };
    switch (event.kind) {
    case GameEvent::Kind::Start:
        return "start";
    case GameEvent::Kind::Pause:
        return "pause";
    case GameEvent::Kind::Stop:
        return "stop";
    case GameEvent::Kind::Paint:
        return "paint";
    case GameEvent::Kind::Tick:
        return counted("tick");
    case GameEvent::Kind::Key:
        return counted("key " + std::to_string(v[0]));
    case GameEvent::Kind::Speed:
        return "speed " + std::to_string(v[0]);
    case GameEvent::Kind::Color: {
        char text[16];
        std::snprintf(text, sizeof text, "color 0x%06X", static_cast<unsigned>(v[0]));
        return text;
    }
    case GameEvent::Kind::Keys:
        return "keys " + std::to_string(v[0]) + " " + std::to_string(v[1]) + " "
            + std::to_string(v[2]) + " " + std::to_string(v[3]);
    case GameEvent::Kind::Sound:
        return v[0] ? "sound on" : "sound off";
    }
    return {};
}

} // namespace replay
