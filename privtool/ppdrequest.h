#pragma once

#include <string>
#include <vector>

struct ppd_file_s;
typedef struct ppd_file_s ppd_file_t;

// The checks of the privileged helper tool, apart from its main so they can be
// tested without root. Plain C++: the tool links nothing but libcups.

// A name CUPS itself would accept for a queue: 1 to 127 bytes, no control
// characters, blanks, '/', '\\', '?', quotes or '#', and not starting with '-'.
bool isValidQueueName(const std::string &name);

// One KEYWORD=CHOICE word split at its first '='; false when it has none or an
// empty side.
bool splitWord(const std::string &word, std::string *keyword, std::string *choice);

// Whether the PPD is one of the maker's driver, by the rule the Printer page
// lists queues by: manufacturer, filter and device ID.
bool isMakerPpd(ppd_file_t *ppd);

// Whether lpadmin hands the choice on to CUPS as it is: lpadmin parses its
// -o words, strips quotes and backslashes, takes braces as collections,
// splits at blanks and CUPS at commas. Only printable ASCII without any of
// those passes.
bool passesLpadminUnchanged(const std::string &choice);

// Checks every word against the PPD: the keyword must be one of the
// installable keywords, appear once, and be an option of the PPD, and the
// choice must pass lpadmin unchanged and be one of that option's choices,
// exactly. Returns an empty string when all words pass, otherwise why the
// first failing one does not.
std::string checkWords(ppd_file_t *ppd, const std::vector<std::string> &words);

// The words whose choice is not the option's default in the PPD, as
// "KEYWORD=CHOICE" (empty when the PPD carries them all).
std::vector<std::string> wordsNotDefault(ppd_file_t *ppd, const std::vector<std::string> &words);

// The last line of a PPD's text, without its line end and with blank lines
// and trailing blanks after it left out: where a cut file shows its cut.
std::string lastLine(const std::string &text);

// Whether `after`, the PPD CUPS holds once lpadmin made the change the words
// ask for, ends as `before` (the PPD it changed) then ends. lpadmin copies
// every line and rewrites only the *Default lines, each as
// "*DefaultKEY: CHOICE", so such a last line is compared by keyword and
// choice: the word's choice for a keyword given, the same one otherwise.
bool endsAsChanged(const std::string &before, const std::string &after, const std::vector<std::string> &words);
