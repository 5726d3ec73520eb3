/*
 * Checks a root helper's request to change a CUPS queue's PPD defaults: the queue name, the
 * KEYWORD=CHOICE words, and whether a PPD belongs to the maker's driver. checkWords applies the
 * per-word tests in a fixed order and reports only the first failure. After lpadmin ran,
 * wordsNotDefault and endsAsChanged read the PPD CUPS holds to see that the choices became
 * defaults and that the file still ends as the one changed; lastLine and splitDefaultLine serve
 * that comparison. No function keeps state, and keywords and choices are compared
 * case-sensitively.
 */
#include "ppdrequest.h"

#include "installablekeywords.h"

#include <cups/ppd.h>

#include <cstring>
#include <set>

bool isValidQueueName(const std::string &name)
{
    if (name.empty() || name.size() > 127 || name[0] == '-')
        return false;
    for (const unsigned char c : name) {
        // Bytes are read unsigned, so every byte from 0x80 up passes; only control bytes, space,
        // DEL and the listed punctuation fail.
        if (c <= 0x20 || c == 0x7f || c == '/' || c == '\\' || c == '?' || c == '\'' || c == '"' || c == '#')
            return false;
    }
    return true;
}

bool splitWord(const std::string &word, std::string *keyword, std::string *choice)
{
    const std::string::size_type eq = word.find('=');
    // "A=B" splits into A and B, and "A=B=C" gives choice "B=C"; "=B", "A=" and "AB" return false.
    if (eq == std::string::npos || eq == 0 || eq + 1 == word.size())
        return false;
    *keyword = word.substr(0, eq);
    *choice = word.substr(eq + 1);
    return true;
}

static bool isInstallableKeyword(const std::string &keyword)
{
    for (const char *known : kInstallableKeywords) {
        if (keyword == known)
            return true;
    }
    return false;
}

// libcups matches keywords without regard to case; we want them exact.
static ppd_option_t *findOptionExactly(ppd_file_t *ppd, const std::string &keyword)
{
    ppd_option_t *option = ppdFindOption(ppd, keyword.c_str());
    // A hit whose stored keyword differs only in case, such as pagesize for PageSize, yields null.
    return option && keyword == option->keyword ? option : nullptr;
}

static bool hasChoiceExactly(const ppd_option_t *option, const std::string &choice)
{
    for (int i = 0; i < option->num_choices; ++i) {
        if (choice == option->choices[i].choice)
            return true;
    }
    return false;
}

bool isMakerPpd(ppd_file_t *ppd)
{
    if (!ppd || !ppd->manufacturer)
        return false;
    // Only these two manufacturer strings pass, compared exactly.
    if (std::strcmp(ppd->manufacturer, "Velmora") != 0 && std::strcmp(ppd->manufacturer, "QB_RENX") != 0)
        return false;
    // Filters naming none of the three driver filters are skipped; the loop returns at the first
    // that does, so a PPD without such a filter returns false.
    for (int i = 0; i < ppd->num_filters; ++i) {
        const char *filter = ppd->filters[i];
        if (!std::strstr(filter, "velfilter_F") && !std::strstr(filter, "velfilter_ras_F")
            && !std::strstr(filter, "velfilter_pdf_F"))
            continue;
        // The first filter of the driver decides, as on the Printer page.
        const ppd_attr_t *id = ppdFindAttr(ppd, "1284DeviceID", nullptr);
        return id && id->value && std::strstr(id->value, "MFG:Velm");
    }
    return false;
}

bool passesLpadminUnchanged(const std::string &choice)
{
    if (choice.empty())
        return false;
    for (const unsigned char c : choice) {
        // strchr would also match the terminating NUL, but byte 0 is already rejected by the c <=
        // 0x20 test.
        if (c <= 0x20 || c >= 0x7f || std::strchr("\"'\\{},", c))
            return false;
    }
    return true;
}

std::string checkWords(ppd_file_t *ppd, const std::vector<std::string> &words)
{
    if (!ppd)
        return "the queue has no PPD";
    if (words.empty())
        return "no options given";
    std::set<std::string> seen;
    for (const std::string &word : words) {
        std::string keyword, choice;
        if (!splitWord(word, &keyword, &choice))
            return "not KEYWORD=CHOICE: " + word;
        if (!isInstallableKeyword(keyword))
            return "not an installable option: " + keyword;
        // insert reports false for a keyword already seen, so "A=1 A=2" fails at the second word
        // even if both choices are valid.
        if (!seen.insert(keyword).second)
            return "option given twice: " + keyword;
        if (!passesLpadminUnchanged(choice))
            return "lpadmin would alter the choice for " + keyword;
        const ppd_option_t *option = findOptionExactly(ppd, keyword);
        if (!option)
            return "the PPD has no option " + keyword;
        if (!hasChoiceExactly(option, choice))
            return "the PPD has no choice " + choice + " for " + keyword;
    }
    // An empty string means every word passed.
    return std::string();
}

std::vector<std::string> wordsNotDefault(ppd_file_t *ppd, const std::vector<std::string> &words)
{
    std::vector<std::string> missing;
    for (const std::string &word : words) {
        std::string keyword, choice;
        // A malformed word or a null PPD leaves no option, so that word counts as not stored.
        const ppd_option_t *option = splitWord(word, &keyword, &choice) && ppd ? findOptionExactly(ppd, keyword)
                                                                                : nullptr;
        if (!option || choice != option->defchoice)
            missing.push_back(word);
    }
    return missing;
}

std::string lastLine(const std::string &text)
{
    // For "a\nb \n\n", end lands on 'b' at index 2, start on the '\n' at 1, and the result is "b";
    // text made only of blanks gives an empty string.
    std::string::size_type end = text.find_last_not_of(" \t\r\n");
    if (end == std::string::npos)
        return std::string();
    const std::string::size_type start = text.find_last_of("\r\n", end);
    return text.substr(start == std::string::npos ? 0 : start + 1,
                       end + 1 - (start == std::string::npos ? 0 : start + 1));
}

namespace {

// "*DefaultKEY: CHOICE" split into KEY and CHOICE, without blanks around
// the choice; false for any other line.
bool splitDefaultLine(const std::string &line, std::string *keyword, std::string *choice)
{
    static const std::string prefix = "*Default";
    const std::string::size_type colon = line.find(':');
    // "*DefaultPageSize: A4" gives keyword PageSize and choice A4; "*Default: x" fails because its
    // keyword would be empty.
    if (line.compare(0, prefix.size(), prefix) != 0 || colon == std::string::npos || colon == prefix.size())
        return false;
    *keyword = line.substr(prefix.size(), colon - prefix.size());
    const std::string::size_type first = line.find_first_not_of(" \t", colon + 1);
    *choice = first == std::string::npos ? std::string() : line.substr(first);
    return true;
}

} // namespace

bool endsAsChanged(const std::string &before, const std::string &after, const std::vector<std::string> &words)
{
    const std::string expected = lastLine(before);
    const std::string found = lastLine(after);
    std::string keyword, choice;
    // When the old last line is not a *Default line, the new one must equal it byte for byte; an
    // empty old last line never matches.
    if (expected.empty() || !splitDefaultLine(expected, &keyword, &choice))
        return !expected.empty() && found == expected;
    // The last word naming this keyword sets the expected choice; words for other keywords keep
    // the old choice.
    for (const std::string &word : words) {
        std::string wordKeyword, wordChoice;
        if (splitWord(word, &wordKeyword, &wordChoice) && wordKeyword == keyword)
            choice = wordChoice;
    }
    std::string foundKeyword, foundChoice;
    // The new last line must itself be a *Default line with the same keyword and the expected
    // choice.
    return splitDefaultLine(found, &foundKeyword, &foundChoice) && foundKeyword == keyword && foundChoice == choice;
}
