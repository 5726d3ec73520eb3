/*
 * Defines the loader's fixed tables as private constant arrays and publishes each one only through
 * a TableView. The tables hold synthetic options with the PPD option or attribute each one depends
 * on, pairs of choices that conflict, a level for each option keyword, groups of three
 * option-choice pairs, and a map from keywords to synthetic keywords. Each view's count comes from
 * its array, so adding or removing a row needs no other edit.
 */
#include "builtintables.h"

#include <iterator>

namespace {

using C = SyntheticCondition;
using K = SyntheticChoices;

// Both fold rows depend on the same PPD option "FldA", so the two are made together or not at all.
const SyntheticOptionRow foldStaplePunchOptions[] = {
    {"cBiFld", "Bi-fold Mode", C::PpdOption, "FldA", K::FalseTrue},
    {"cTriFld", "Tri-fold Mode", C::PpdOption, "FldA", K::FalseTrue},
    {"cHole", "Punch Mode", C::PpdOption, "Pnch", K::FalseTrue},
    {"cStpl", "Staple Mode", C::PpdOption, "Stpl", K::FalseTrue},
};

// All twelve rows depend on the one PPD option "CvrM", so they appear together or none does, and
// every option that coverModeConstraints names is one of these twelve.
const SyntheticOptionRow coverModeOptions[] = {
    {"cCovBut", "Cover mode", C::PpdOption, "CvrM", K::FalseTrue},
    {"cCovTRad", "Cover mode front", C::PpdOption, "CvrM", K::FalseTrue},
    {"cCovBRad", "Cover mode front and back", C::PpdOption, "CvrM", K::FalseTrue},
    {"cCovPOFO", "Cover mode front outside", C::PpdOption, "CvrM", K::FalseTrue},
    {"cCovPOFI", "Cover mode front inside", C::PpdOption, "CvrM", K::FalseTrue},
    {"cCovPOBO", "Cover mode back outside", C::PpdOption, "CvrM", K::FalseTrue},
    {"cCovPOBI", "Cover mode back inside", C::PpdOption, "CvrM", K::FalseTrue},
    {"cInsBut", "Page insert mode", C::PpdOption, "CvrM", K::FalseTrue},
    {"cInsPrnF", "Page insert print onto front", C::PpdOption, "CvrM", K::FalseTrue},
    {"cInsPrnB", "Page insert print onto back", C::PpdOption, "CvrM", K::FalseTrue},
    {"cIntBut", "Transparency interleaving mode", C::PpdOption, "CvrM", K::FalseTrue},
    {"cIntPrn", "Transparency print onto backing", C::PpdOption, "CvrM", K::FalseTrue},
};

// Each row pairs choice1 of option1 with choice2 of option2. Most rows pair "False" of one option
// with "True" of another. The last two pair "True" of cCovBut and of cInsBut with "True" of
// cIntBut.
const ConstraintRow coverModeConstraints[] = {
    {"cCovBut", "False", "cCovPOFI", "True", nullptr},
    {"cCovBut", "False", "cCovPOFO", "True", nullptr},
    {"cCovBut", "False", "cCovPOBI", "True", nullptr},
    {"cCovBut", "False", "cCovPOBO", "True", nullptr},
    {"cCovBRad", "False", "cCovPOBI", "True", nullptr},
    {"cCovBRad", "False", "cCovPOBO", "True", nullptr},
    {"cInsBut", "False", "cInsPrnF", "True", nullptr},
    {"cInsBut", "False", "cInsPrnB", "True", nullptr},
    {"cIntBut", "False", "cIntPrn", "True", nullptr},
    {"cCovBut", "True", "cIntBut", "True", nullptr},
    {"cInsBut", "True", "cIntBut", "True", nullptr},
};

// The conditions differ by row: the first two need a PPD option, cPrivatePrint needs an attribute
// whose value is exactly "True", and the other four need an attribute with any value.
const SyntheticOptionRow jobOptions[] = {
    {"cJobStore", "Job storage", C::PpdOption, "ZVCollate1", K::FalseTrue},
    {"cJobAccount", "Job accounting", C::PpdOption, "QxManagment", K::FalseTrue},
    {"cUserLogin", "User login", C::Attribute, "SupportsUserLogin", K::FalseTrue},
    {"cEmail", "Email notification", C::Attribute, "JobFinishNotice", K::FalseTrue},
    {"cJobName", "Custom job name", C::Attribute, "SupportsCustomJobName", K::FalseTrue},
    {"cPrivatePrint", "Private print", C::AttributeTrue, "SupportsPrivatePrint", K::FalseTrue},
    {"cCustomBox", "Custom box", C::Attribute, "SupportsCustomBox", K::FalseTrue},
};

const SyntheticOptionRow superWatermarkOptions[] = {
    {"cSuper", "Super Watermark", C::PpdOption, "ZVSuperWatermark", K::FalseTrue},
};

// These are made for every PPD, with "Off"/"On" choices in place of "False"/"True". The QTX rows
// of builtInConstraints use those two choice names, so they must keep this spelling.
const SyntheticOptionRow qtxOptions[] = {
    {"QTXToggle", "Quorvane", C::Always, nullptr, K::OffOn},
    {"QTXDuplex", "Net Duplex", C::Always, nullptr, K::OffOn},
    {"QTXEcoprint", "Net Ecoprint", C::Always, nullptr, K::OffOn},
    {"QTXColorMode", "Net Color Mode", C::Always, nullptr, K::OffOn},
};

// These rows mix synthetic keywords with the PPD's own, such as Duplex, ColorModel and Coll. The
// one row with a null choice2 stands for every MediaType choice except "Transparency".
const ConstraintRow builtInConstraints[] = {
    {"cCovBut", "True", "ZVBooklet", "Left", nullptr},
    {"cInsBut", "True", "ZVBooklet", "Left", nullptr},
    {"cIntBut", "True", "ZVBooklet", "Left", nullptr},
    {"cCovBut", "True", "ZVBooklet", "Right", nullptr},
    {"cInsBut", "True", "ZVBooklet", "Right", nullptr},
    {"cIntBut", "True", "ZVBooklet", "Right", nullptr},
    {"cCovPOFI", "True", "Duplex", "None", nullptr},
    {"cCovPOBO", "True", "Duplex", "None", nullptr},
    {"cInsPrnB", "True", "Duplex", "None", nullptr},
    {"cIntBut", "True", "MediaType", nullptr, "Transparency"},
    {"cCovBut", "True", "Coll", "False", nullptr},
    {"cInsBut", "True", "Coll", "False", nullptr},
    {"cIntBut", "True", "Coll", "False", nullptr},
    {"cJobStore", "True", "Coll", "False", nullptr},
    {"cSuper", "True", "Coll", "False", nullptr},
    {"QTXToggle", "Off", "QTXDuplex", "On", nullptr},
    {"QTXToggle", "Off", "QTXEcoprint", "On", nullptr},
    {"QTXToggle", "Off", "QTXColorMode", "On", nullptr},
    {"QTXDuplex", "On", "Duplex", "None", nullptr},
    {"QTXEcoprint", "On", "Ecop", "Off", nullptr},
    {"QTXColorMode", "On", "ColorModel", "CMYK", nullptr},
    {"QTXColorMode", "On", "ColorModel", "RGB", nullptr},
    {"QTXToggle", "On", "cJobAccount", "True", nullptr},
    {"QTXToggle", "On", "cUserLogin", "True", nullptr},
    {"QTXToggle", "On", "cJobStore", "True", nullptr},
    {"QTXToggle", "On", "cCovBut", "True", nullptr},
    {"QTXToggle", "On", "cInsBut", "True", nullptr},
    {"QTXToggle", "On", "cIntBut", "True", nullptr},
    {"Wren", "False", "Wflg", "True", nullptr},
    {"ColorModel", "Gray", "Wclr", "Red", nullptr},
    {"ColorModel", "Gray", "Wclr", "Green", nullptr},
    {"ColorModel", "Gray", "Wclr", "Blue", nullptr},
};

// Levels run from 0 to 10 and never fall from one row to the next. Both PPD keywords and the
// synthetic ones above have rows here.
const PriorityRow priorities[] = {
    {"Option17", 0},
    {"QTXToggle", 0},
    {"QTXEcoprint", 1},
    {"QTXColorMode", 1},
    {"Option8", 1},
    {"Option18", 1},
    {"Option19", 1},
    {"Option20", 1},
    {"Option21", 1},
    {"Option22", 1},
    {"Option25", 1},
    {"Option26", 1},
    {"Option27", 1},
    {"Option01", 1},
    {"InputSlot", 2},
    {"ColorModel", 2},
    {"Wren", 2},
    {"PageSize", 3},
    {"MediaType", 3},
    {"Crep", 3},
    {"Wclr", 3},
    {"Wang", 3},
    {"QTXDuplex", 4},
    {"Wflg", 5},
    {"Wtrans", 5},
    {"Cadj", 5},
    {"Duplex", 5},
    {"Ecop", 5},
    {"Resolution", 5},
    {"RCM", 5},
    {"ZVBooklet", 5},
    {"WTyp", 6},
    {"cBiFld", 6},
    {"cTriFld", 6},
    {"cHole", 6},
    {"ZIR", 6},
    {"GBTn", 6},
    {"ZVGlossmode", 6},
    {"CaHueMaster", 6},
    {"CaHr", 6},
    {"CaHy", 6},
    {"CaHg", 6},
    {"CaHc", 6},
    {"CaHb", 6},
    {"CaHm", 6},
    {"Cast", 6},
    {"Cabt", 6},
    {"Cact", 6},
    {"CaCR", 6},
    {"CaMG", 6},
    {"CaYB", 6},
    {"Fold", 6},
    {"FldA", 6},
    {"Sep", 6},
    {"Stpl", 6},
    {"cStpl", 6},
    {"Pnch", 6},
    {"cPnch", 6},
    {"Rotate", 6},
    {"cCovBut", 7},
    {"cIntBut", 7},
    {"cInsBut", 7},
    {"ZVCollate1", 7},
    {"cJobAccount", 7},
    {"cUserLogin", 7},
    {"cJobStore", 7},
    {"cCovTRad", 8},
    {"cCovBRad", 8},
    {"cCovPOFO", 8},
    {"cCovPOFI", 8},
    {"cCovPOBO", 8},
    {"cCovPOBI", 8},
    {"cInsPrnF", 8},
    {"cInsPrnB", 8},
    {"cIntPrn", 8},
    {"CvrM", 8},
    {"Pmed", 8},
    {"Tmed", 8},
    {"cSuper", 8},
    {"OutputBin", 9},
    {"ZVSuperWatermark", 9},
    {"Coll", 10},
};

// Each row names three option-choice pairs. ZVBooklet's "None" takes two rows, one for each
// PageSize choice, and both pair it with "True" of cStpl.
const GroupRow fixedGroups[] = {
    {"ZVBooklet", "Left", "Option22", "False", "cStpl", "True"},
    {"ZVBooklet", "Right", "Option22", "False", "cStpl", "True"},
    {"ZVBooklet", "None", "PageSize", "Statement", "cStpl", "True"},
    {"ZVBooklet", "None", "PageSize", "A5", "cStpl", "True"},
};

// Maps `from` to a synthetic keyword. "Pnch" maps to "cHole", the keyword foldStaplePunchOptions
// makes, not to "cPnch".
const KeywordMapRow foldNames[] = {
    {"Bifold", "cBiFld"},
    {"Trifold", "cTriFld"},
    {"Stpl", "cStpl"},
    {"Pnch", "cHole"},
};

// N is deduced from the array's type, so a view's count always matches its array. Because view is
// constexpr and the arrays have static storage, the views below are constant-initialized.
template <typename Row, int N>
constexpr TableView<Row> view(const Row (&rows)[N])
{
    return TableView<Row>{rows, N};
}

} // namespace

// These const definitions have external linkage only because the header's extern declarations come
// first. Being constant-initialized, they can be read during other files' static initialization.
const TableView<SyntheticOptionRow> foldStaplePunchOptionTable = view(foldStaplePunchOptions);
const TableView<SyntheticOptionRow> coverModeOptionTable = view(coverModeOptions);
const TableView<ConstraintRow> coverModeConstraintTable = view(coverModeConstraints);
const TableView<SyntheticOptionRow> jobOptionTable = view(jobOptions);
const TableView<SyntheticOptionRow> superWatermarkOptionTable = view(superWatermarkOptions);
const TableView<SyntheticOptionRow> qtxOptionTable = view(qtxOptions);
const TableView<ConstraintRow> builtInConstraintTable = view(builtInConstraints);
const TableView<PriorityRow> priorityTable = view(priorities);
const TableView<GroupRow> fixedGroupTable = view(fixedGroups);
const TableView<KeywordMapRow> foldNameTable = view(foldNames);
