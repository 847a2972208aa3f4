/*
 * Rewords a parse error by looking at its dynamic type and at the option names found in its
 * message. Each rewording needs the message to have the expected shape; when it does not, control
 * falls through to the end and the parser's text is returned unchanged.
 */
#include "cli/main/Option_errors.h"

#include <CLI/CLI.hpp>

#include <regex>

namespace {

// The options a message of the parser names, in its order.
std::vector<std::string> Options_in(const std::string& text)
{
    std::vector<std::string> found;
    // The second alternative wants a start or a character other than a letter, digit or dash
    // before a short option, so the "-d" in "tavrix-draw" is not taken for one. That character is
    // part of the match and is stripped below.
    static const std::regex option("--[A-Za-z0-9-]+|(^|[^A-Za-z0-9-])-[A-Za-z]\\b");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option); it != std::sregex_iterator(); ++it) {
        std::string o = it->str();
        while (!o.empty() && o.front() != '-') o.erase(0, 1);
        found.push_back(o);
    }
    return found;
}

}  // namespace

std::string Option_error_words(const CLI::ParseError& e)
{
    const std::string text = e.what();
    const std::vector<std::string> named = Options_in(text);
    if (dynamic_cast<const CLI::RequiredError*>(&e) && text.rfind("file ", 0) == 0)
        return "no roster given: name the CSV file of the participants first, for example: tavrix-draw club.csv";
    // Exactly two names are required before named[1] is read.
    if (dynamic_cast<const CLI::ExcludesError*>(&e) && named.size() == 2)
        return named[0] + " and " + named[1] + " do not go together";
    if (dynamic_cast<const CLI::RequiresError*>(&e) && named.size() == 2) return named[0] + " needs " + named[1];
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&e) && !named.empty()) return named[0] + " needs a value after it";
    if (dynamic_cast<const CLI::ExtrasError*>(&e)) {
        // Only the start of the leftover words decides: "...not expected: --foo" becomes "unknown
        // option: --foo".
        const size_t colon = text.find(": ");
        const std::string words = colon == std::string::npos ? text : text.substr(colon + 2);
        return (words.rfind('-', 0) == 0 ? "unknown option: " : "more than one roster given, or a value without its option: ") + words;
    }
    if (dynamic_cast<const CLI::ConversionError*>(&e)) {
        // "Could not convert: --rounds = x"
        static const std::regex convert("Could not convert: (\\S+) = (.*)");
        std::smatch m;
        if (std::regex_match(text, m, convert)) return m[1].str() + ": \"" + m[2].str() + "\" is not a value it takes";
    }
    // Our own checks (Option_checks.h) already speak as "--budget: ...".
    return text;
}
