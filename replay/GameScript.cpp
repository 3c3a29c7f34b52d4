/*
 * Translates between script lines and game events, in both directions, by the table of event
 * descriptions: names, arity, argument forms and ranges come from there. ParseLine drops the
 * comment, splits the rest into words, finds the event by the first and checks the others against
 * its description, stopping at the first mistake. ParseScript runs it over a stream and gathers
 * the events, while FormatEvent writes an event in the form ParseLine reads. Nothing is kept
 * between calls.
 */
#include "replay/GameScript.h"

#include <cerrno>
#include <charconv>
#include <cstdio>

#include "replay/PrintableText.h"

namespace replay {

namespace {

// The words are views into `line` and live no longer than its text. A carriage return counts as a
// blank, so lines ending in CR LF read the same: "key  37\r" gives "key" and "37".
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
        // Blanks at the end of the line leave an empty word here, which is not kept.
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
    // A bare "0x" is too short for the prefix and fails as a decimal, since parsing stops at the
    // x.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    }
    // Wider than the result: 4294967296 fits here and is refused by `high`. A number too large
    // even for 64 bits is an error of from_chars, which takes no sign here either.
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

const engine::EventDescription* FindEvent(std::string_view name)
{
    // By reference, as the address returned must be that of the table's entry, not of a copy in
    // the loop.
    for (const engine::EventDescription& description : engine::kEventDescriptions) {
        if (description.name == name) {
            return &description;
        }
    }
    return nullptr;
}

// One argument's value as written, or nullopt.
std::optional<std::uint32_t> Value(std::string_view word, const engine::EventArgument& argument)
{
    if (argument.form == engine::ArgumentForm::Switch) {
        if (word == "on" || word == "off") {
            return word == "on" ? 1u : 0u;
        }
        return std::nullopt;
    }
    return Number(word, argument.low, argument.high);
}

std::string Formatted(std::uint32_t value, engine::ArgumentForm form)
{
    switch (form) {
    case engine::ArgumentForm::Colour: {
        char text[16];
        // At least six digits, so 255 is written 0x0000FF, which Number reads back as 255.
        std::snprintf(text, sizeof text, "0x%06X", static_cast<unsigned>(value));
        return text;
    }
    case engine::ArgumentForm::Switch:
        return value != 0 ? "on" : "off";
    case engine::ArgumentForm::Decimal:
        break;
    }
    return std::to_string(value);
}

} // namespace

const engine::EventArgument& ArgumentOf(engine::GameEvent::Kind event, std::size_t argument)
{
    const engine::EventDescription& description = engine::Describe(event);
    // The index just past the values stands for the count, which has no entry of its own among the
    // description's arguments.
    return argument < description.arity ? description.arguments[argument] : engine::kCountArgument;
}

ParsedLine ParseLine(std::string_view line, int number)
{
    // Cut before the words are split, so a comment needs no blank in front: "tick 3#x" is read as
    // "tick 3".
    if (const auto hash = line.find('#'); hash != std::string_view::npos) {
        line = line.substr(0, hash);
    }
    const auto words = SplitWords(line);
    if (words.empty()) {
        return {};
    }
    auto fail = [number](ParseError error) {
        error.line = number;
        return ParsedLine{std::nullopt, std::move(error)};
    };

    const engine::EventDescription* description = FindEvent(words[0]);
    if (description == nullptr) {
        ParseError error;
        error.kind = ParseError::Kind::UnknownEvent;
        error.word = words[0];
        error.message = "unknown event '" + Printable(words[0]) + "'";
        return fail(std::move(error));
    }
    const std::string name(description->name);
    const std::size_t required = description->arity;
    // An event with one value and a count may have one or two words after its name, and the
    // message then says "1 or 2 numbers".
    const std::size_t allowed = required + (description->counted ? 1 : 0);
    const std::size_t given = words.size() - 1;
    // A switch is a word, not a number, and says so in its own message.
    const bool switched
        = required == 1 && description->arguments[0].form == engine::ArgumentForm::Switch;
    ParseError error;
    error.event = description->kind;
    // Past this check there is a word for each required value and at most one more, for the count.
    if (given < required || given > allowed) {
        if (switched) {
            error.kind = ParseError::Kind::NotASwitch;
            error.message = name + " takes 'on' or 'off'";
            return fail(std::move(error));
        }
        const std::string expected = allowed == 0 ? std::string("no")
            : required == allowed                 ? std::to_string(required)
                                  : std::to_string(required) + " or " + std::to_string(allowed);
        error.kind = ParseError::Kind::ArgumentCount;
        error.given = given;
        error.message = name + " takes " + expected + (allowed == 1 ? " number" : " numbers")
            + ", not " + std::to_string(given);
        return fail(std::move(error));
    }

    GameEvent event;
    event.kind = description->kind;
    event.line = number;
    for (std::size_t i = 0; i < given; ++i) {
        // With one value required, i = 0 is that value and i = 1 the count.
        const bool isCount = i == required;
        const engine::EventArgument& argument = ArgumentOf(description->kind, i);
        const auto value = Value(words[i + 1], argument);
        if (!value) {
            if (argument.form == engine::ArgumentForm::Switch) {
                error.kind = ParseError::Kind::NotASwitch;
                error.message = name + " takes 'on' or 'off'";
                return fail(std::move(error));
            }
            error.kind = ParseError::Kind::NotANumber;
            error.argument = i;
            error.word = words[i + 1];
            error.message = name + ": " + std::string(argument.what) + " '"
                + Printable(words[i + 1]) + "' is not a number in "
                + Range(argument.low, argument.high);
            return fail(std::move(error));
        }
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
    // getline fails at the end of the input too; bad() tells a read error from that. The stream
    // gives no error number, so EIO is reported. Events read before it stay in the script.
    if (in.bad()) {
        ParseError error;
        error.line = number;
        error.message = "read error";
        error.kind = ParseError::Kind::Unreadable;
        error.failure = {platform::ReadFailure::Kind::System, EIO};
        script.error = std::move(error);
    }
    return script;
}

std::string FormatEvent(const GameEvent& event)
{
    const engine::EventDescription& description = engine::Describe(event.kind);
    std::string text(description.name);
    for (std::size_t i = 0; i < description.arity; ++i) {
        text += ' ';
        text += Formatted(event.values[i], description.arguments[i].form);
    }
    // A line without a count means 1, so one tick is written as "tick" and five as "tick 5".
    if (description.counted && event.count != 1) {
        text += ' ';
        text += std::to_string(event.count);
    }
    return text;
}

} // namespace replay
