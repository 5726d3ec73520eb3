#pragma once

// The loader's fixed tables. Row order is declaration order, which decides the
// order of every choice's conflict list, so keep rows in the order given.

// A contiguous run of rows that a range-for can walk.
template <typename Row>
struct TableView
{
    const Row *rows;
    int count;
    const Row *begin() const { return rows; }
    const Row *end() const { return rows + count; }
};

// What the PPD must hold for a synthetic option to be made.
enum class SyntheticCondition {
    Always,             // made whatever the PPD holds
    PpdOption,          // the PPD has an option named `name`
    Attribute,          // the PPD has an attribute named `name`, any value
    AttributeTrue,      // ... whose value is exactly "True"
};

// Which pair of choices a synthetic option has.
enum class SyntheticChoices {
    FalseTrue,          // "False"/"True", texts as the keywords
    OffOn,              // "Off"/"On", texts translated in context "QObject"
};

struct SyntheticOptionRow
{
    const char *keyword;
    const char *text;
    SyntheticCondition condition;
    const char *name;
    SyntheticChoices choices;
};

struct ConstraintRow
{
    const char *option1;
    const char *choice1;
    const char *option2;
    // Null: every choice of option2 except `exceptChoice`, in choice order.
    const char *choice2;
    const char *exceptChoice;
};

struct PriorityRow
{
    const char *keyword;
    int level;
};

struct GroupRow
{
    const char *option1;
    const char *choice1;
    const char *option2;
    const char *choice2;
    const char *option3;
    const char *choice3;
};

struct KeywordMapRow
{
    const char *from;
    const char *to;
};

extern const TableView<SyntheticOptionRow> foldStaplePunchOptionTable;
extern const TableView<SyntheticOptionRow> coverModeOptionTable;
extern const TableView<ConstraintRow> coverModeConstraintTable;
extern const TableView<SyntheticOptionRow> jobOptionTable;
extern const TableView<SyntheticOptionRow> superWatermarkOptionTable;
extern const TableView<SyntheticOptionRow> qtxOptionTable;
extern const TableView<ConstraintRow> builtInConstraintTable;
extern const TableView<PriorityRow> priorityTable;
extern const TableView<GroupRow> fixedGroupTable;
extern const TableView<KeywordMapRow> foldNameTable;
