/*
 * Renders an OptionModel as lines of text for comparing two models. modelDumpLines walks the
 * options and, for each one, emits an option line; then for each choice it emits the choice line,
 * one line per declared conflict and a blocked line when the choice is constrained. Group lines
 * are gathered in a set and appended afterwards. The final sort makes the output independent of
 * walk order, and modelDump joins the lines.
 */
#include "modeldump.h"
#include "optionmodel.h"

#include <QSet>

#include <algorithm>

namespace {

// Gives the "keyword/choice" form, e.g. "Duplex/DuplexTumble".
QByteArray member(const zOption *option, const zChoice *choice)
{
    return option->keyword().toUtf8() + '/' + choice->keyword().toUtf8();
}

QByteArray member(const ConflictEntry &entry)
{
    return member(entry.first, entry.second);
}

} // namespace

QList<QByteArray> modelDumpLines(const OptionModel &model)
{
    QList<QByteArray> lines;
    lines.append("model " + model.modelName().toUtf8());
    lines.append(QByteArray("driver-filter ") + (model.hasDriverFilter() ? '1' : '0'));
    QSet<QByteArray> groups;
    for (const zOption *opt : model.options()) {
        const zChoice *def = opt->defaultChoice();
        const zChoice *current = opt->currentChoice();
        // A missing default or current choice prints as "-", so the line keeps the same fields.
        lines.append("option " + opt->keyword().toUtf8() + " level=" + QByteArray::number(opt->priority())
                     + " ppd=" + (opt->isFromPPD() ? '1' : '0') + " default="
                     + (def ? def->keyword().toUtf8() : QByteArray("-"))
                     + " current=" + (current ? current->keyword().toUtf8() : QByteArray("-")));
        for (const zChoice *choice : opt->choices()) {
            const QByteArray self = member(opt, choice);
            lines.append("choice " + self);
            for (const ConflictEntry &entry : choice->conflicts())
                lines.append("conflict " + self + " -> " + member(entry));
            for (const ConstraintGroup &group : choice->groups()) {
                QByteArray line("group");
                for (const ConflictEntry &entry : group)
                    line += ' ' + member(entry);
                // addConstraintGroup stores one sorted group on each of its three member choices,
                // so the set collapses those copies into a single line.
                groups.insert(line);
            }
            if (choice->isConstrained())
                lines.append("blocked " + self);
        }
    }
    for (const QByteArray &line : qAsConst(groups))
        lines.append(line);
    std::sort(lines.begin(), lines.end());
    return lines;
}

QByteArray modelDump(const OptionModel &model)
{
    QByteArray out;
    for (const QByteArray &line : modelDumpLines(model))
        out += line + '\n';
    return out;
}
