#pragma once

#include <cctype>
#include <set>
#include <string>

// The words of Latin letters a Russian message may hold: the file's keys and values as the file
// spells them, and the names of its formats.
inline bool KeptInLatin(const std::string& word)
{
    static const std::set<std::string> kept = {
        "name", "model", "rods", "supports", "joints", "masses", "absorbers", "loads", "area",
        "inertia", "young", "shear", "density", "segment", "conventions", "program", "beam",
        "from", "to", "n", "nodes", "rod", "x", "y", "z", "k", "b", "a", "clamp", "springs",
        "kind", "transmit", "compliances", "rigid", "hinge", "link", "mass", "rotary",
        "stiffness", "amplitude", "Qk", "Qn", "Qb", "Mk", "Mn", "Mb", "Nk", "Nn", "Nb", "Wk",
        "Wn", "Wb", "Vk", "Vn", "Vb", "true", "false", "null", "u", "UTF", "JSON", "w"};
    return kept.count(word) > 0;
}

// The Latin words of text outside its double-quoted parts that are no key, name or number.
inline std::string StrayLatinWords(const std::string& text)
{
    std::string stray, word;
    bool quoted = false;
    for (size_t i = 0; i <= text.size(); ++i) {
        const char c = i < text.size() ? text[i] : ' ';
        if (c == '"' && (i == 0 || text[i - 1] != '\\'))
            quoted = !quoted;
        if (!quoted && std::isalnum(static_cast<unsigned char>(c))) {
            word += c;
            continue;
        }
        if (!word.empty() && !std::isdigit(static_cast<unsigned char>(word[0])) &&
            !KeptInLatin(word))
            stray += word + " ";
        word.clear();
    }
    return stray;
}
