#pragma once

#include "builtintables.h"

class OptionModel;

// Helpers the loader's steps share; not for use outside the loader.
void insertSyntheticOption(OptionModel *model, const SyntheticOptionRow &row);
void declareConstraintRows(OptionModel *model, const TableView<ConstraintRow> &rows);
