#pragma once

#include <QString>
#include <QStringList>

// Names a box speaks of (entries, printers, settings), held to a handful so
// that a box stays a few lines however many there are: the first few, then
// how many more, the number as the user's language writes it. The longer
// list goes to the box's details.
struct NameList
{
    enum class Layout {
        // In a sentence, separated by commas.
        Inline,
        // One name a line.
        Lines,
    };
    // What the box's text holds.
    QString shown;
    // Every name, one a line, up to kDetailNames and then how many more;
    // empty when `shown` names them all.
    QString details;

    // A list this long is shown whole; a longer one shows kShownNames.
    static constexpr int kWholeNames = 5;
    static constexpr int kShownNames = 4;
    // A text view of the details lays out every line it holds.
    static constexpr int kDetailNames = 1000;

    static NameList of(const QStringList &names, Layout layout);
};
