#pragma once

#include <QByteArray>
#include <QList>

class OptionModel;

// The canonical text form of a model: one line per fact (model, filter flag,
// options, choices, declared conflicts, groups, blocked choices), sorted
// bytewise, so two models compare by their dumps.
QList<QByteArray> modelDumpLines(const OptionModel &model);
// The same lines, each ended by "\n".
QByteArray modelDump(const OptionModel &model);
