/*
 * Shows the profile files in the user settings folder as a one-column table whose first row is the
 * factory entry. Each row keeps its real file name in the item's user data. Selecting a row fills
 * the details tree and enables Edit and Delete for every row but the first. OK and Apply store the
 * selected row's path in currentProfilePath and then call the parent's profileChanged and
 * setConstraints slots. Save, Edit and Delete each run their dialog or removal first and then
 * rebuild the table.
 */
#include "profiledialog.h"

#include "globals.h"
#include "profileeditdialog.h"
#include "profilesavedialog.h"
#include "settingsfiles.h"
#include "titleroom.h"
#include "userfiles.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTableWidget>
#include <QTreeWidget>

ProfileDialog::ProfileDialog(QWidget *parent, OptionCollector *collector)
    : QDialog(parent, Qt::WindowFlags())
{
    setWindowTitle(tr("Profiles"));
    fitTitle(this);
    setWindowFlags((windowFlags() & ~Qt::WindowMinMaxButtonsHint & ~Qt::WindowContextHelpButtonHint)
                   | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::WindowModal);
    saveDialog = new ProfileSaveDialog(this, collector);
    saveDialog->setWindowTitle(tr("Save Profiles"));
    editDialog = new ProfileEditDialog(this);
    editDialog->setWindowTitle(tr("Edit Profile"));

    grid = new QGridLayout(this);
    grid->setSizeConstraint(QLayout::SetFixedSize);
    selectLabel = new QLabel(tr("Select profile:"));
    profileTable = new QTableWidget(0, 1);
    profileTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    profileTable->setSelectionMode(QAbstractItemView::SingleSelection);
    profileTable->horizontalHeader()->hide();
    profileTable->verticalHeader()->hide();
    profileTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    profileTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    profileTable->setTabKeyNavigation(false);

    saveButton = new QPushButton(tr("Save") + QLatin1String("..."));
    editButton = new QPushButton(tr("Edit..."));
    deleteButton = new QPushButton(tr("Delete"));
    line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    buildDetailsTree();

    buttonBox = new QDialogButtonBox;
    buttonBox->addButton(tr("OK"), QDialogButtonBox::AcceptRole);
    buttonBox->addButton(tr("Close"), QDialogButtonBox::RejectRole);
    QPushButton *applyButton = new QPushButton(tr("Apply"));
    buttonBox->addButton(applyButton, QDialogButtonBox::ApplyRole);

    grid->addWidget(selectLabel, 1, 1);
    grid->addWidget(profileTable, 2, 1, 6, 1);
    grid->addWidget(saveButton, 2, 2);
    grid->addWidget(editButton, 3, 2);
    grid->addWidget(deleteButton, 4, 2);
    grid->addWidget(detailsTree, 8, 1, 1, 2);
    grid->addWidget(line, 9, 1, 1, 2);
    grid->addWidget(buttonBox, 10, 1, 1, 2, Qt::AlignRight);
    setMinimumSize(450, 500);
    profileDir = QDir(userSettingsDir);

    // Tracking currentCellChanged keeps the details and the Edit and Delete buttons in step with
    // each selection, by mouse or keys.
    connect(profileTable, SIGNAL(currentCellChanged(int, int, int, int)), this,
            SLOT(loadDetailsFromCell(int, int, int, int)));
    // Qt calls slots in connection order, so loadProfile sets currentProfilePath before the
    // parent's two slots run, and close comes last; Apply runs the same chain without closing.
    connect(buttonBox, SIGNAL(accepted()), this, SLOT(loadProfile()));
    connect(buttonBox, SIGNAL(accepted()), parent, SLOT(profileChanged()));
    connect(buttonBox, SIGNAL(accepted()), parent, SLOT(setConstraints()));
    connect(buttonBox, SIGNAL(accepted()), this, SLOT(close()));
    connect(applyButton, SIGNAL(clicked()), this, SLOT(loadProfile()));
    connect(applyButton, SIGNAL(clicked()), parent, SLOT(profileChanged()));
    connect(applyButton, SIGNAL(clicked()), parent, SLOT(setConstraints()));
    // exec blocks until the save dialog closes, so the refill connected next sees a new file and
    // selects it; Edit and Delete work the same way.
    connect(saveButton, SIGNAL(clicked()), saveDialog, SLOT(exec()));
    connect(saveButton, SIGNAL(clicked()), this, SLOT(fillProfileTable()));
    connect(editButton, SIGNAL(clicked()), this, SLOT(launchProfileEditDialog()));
    connect(editButton, SIGNAL(clicked()), this, SLOT(fillProfileTable()));
    connect(deleteButton, SIGNAL(clicked()), this, SLOT(deleteProfile()));
    connect(deleteButton, SIGNAL(clicked()), this, SLOT(fillProfileTable()));
    connect(buttonBox, SIGNAL(rejected()), this, SLOT(reject()));
}

void ProfileDialog::addTableRow(const QString &text, const QString &fileName)
{
    // rowCounter must equal the table's row count; fillProfileTable resets it to zero when it
    // empties the table.
    profileTable->insertRow(rowCounter);
    auto *item = new QTableWidgetItem(text);
    // The row's file by its real name: display texts drop every ".cfg".
    item->setData(Qt::UserRole, fileName);
    profileTable->setItem(rowCounter, 0, item);
    ++rowCounter;
}

QString ProfileDialog::rowPath(int row) const
{
    // Row 0 (the factory entry) and -1 (no selection) both yield the bare folder path with no file
    // name.
    if (row <= 0)
        return userSettingsDir;
    const QTableWidgetItem *item = profileTable->item(row, 0);
    return item ? userSettingsDir + item->data(Qt::UserRole).toString() : userSettingsDir;
}

void ProfileDialog::fillProfileTable()
{
    // Remembers the selected text and every listed text, so after the rebuild a new row can be
    // told from one that was already there.
    const QString previous = profileTable->currentRow() >= 0 && profileTable->currentItem()
                                 ? profileTable->currentItem()->text()
                                 : QString();
    QSet<QString> known;
    for (int row = 0; row < profileTable->rowCount(); ++row) {
        if (const QTableWidgetItem *item = profileTable->item(row, 0))
            known.insert(item->text());
    }
    // Signals stay blocked while rows are rebuilt, so the details are filled once, by the explicit
    // call below, not for each passing current cell.
    profileTable->blockSignals(true);
    rowCounter = 0;
    profileTable->clearContents();
    profileTable->setRowCount(0);
    addTableRow(tr("Factory Default"), QString());
    profileDir = QDir(userSettingsDir);
    // Only files that holdsProfile accepts are listed; other .cfg files in the folder stay hidden.
    for (const QString &entry : profileDir.entryList({QStringLiteral("*.cfg")})) {
        if (holdsProfile(userSettingsDir + entry))
            addTableRow(QString(entry).remove(QLatin1String(".cfg")), entry);
    }

    // The first row not listed before wins, else the row with the previously selected text, else
    // row 0. Example: with Factory Default, A and B listed and B selected, saving C makes C (row
    // 3) current; deleting B instead finds no match and selects row 0.
    int chosen = -1;
    for (int row = 0; row < profileTable->rowCount(); ++row) {
        const QString text = profileTable->item(row, 0)->text();
        if (!known.contains(text)) {
            chosen = row;
            break;
        }
        if (text == previous)
            chosen = row;
    }
    if (chosen < 0)
        chosen = 0;
    profileTable->setCurrentCell(chosen, 0);
    loadDetailsFromCell(chosen, 0, chosen, 0);
    profileTable->blockSignals(false);
}

void ProfileDialog::show()
{
    saveButton->setEnabled(noConflicts);
    QWidget::show();
}

void ProfileDialog::loadDetailsFromCell(int row, int, int, int)
{
    // The factory row can be summarised but never edited or deleted; with no valid row the tree is
    // emptied and both buttons are disabled.
    if (row >= 0 && profileTable->item(row, 0)) {
        showDetails(row);
        editButton->setEnabled(row != 0);
        deleteButton->setEnabled(row != 0);
    } else {
        detailsTree->clear();
        editButton->setEnabled(false);
        deleteButton->setEnabled(false);
    }
}

void ProfileDialog::loadProfile()
{
    currentProfilePath = rowPath(profileTable->currentRow());
}

void ProfileDialog::deleteProfile()
{
    const int row = profileTable->currentRow();
    if (row <= 0)
        return;
    currentProfilePath = rowPath(row);
    QString error;
    // On failure the reason given by removeFile is shown; the table refill connected after this
    // slot runs either way.
    if (!UserFiles::removeFile(currentProfilePath, &error)) {
        QMessageBox box;
        box.setWindowTitle(tr("Profiles"));
        fitTitle(&box);
        box.setText(error);
        box.exec();
    }
}

QString ProfileDialog::readDescription(const QString &path)
{
    // The stored text itself: the summary's would be localised.
    QString description;
    // The callback returns true to keep reading and false to stop, so the first ProfileDescription
    // line decides, and the result stays empty if there is none.
    UserFiles::readLines(path, [&](const QString &line) {
        if (!line.startsWith(QLatin1String("ProfileDescription=")))
            return true;
        // qstrlen gives the 19 characters of the key and its equals sign, leaving only the value,
        // with its line breaks still escaped.
        description = line.mid(int(qstrlen("ProfileDescription=")));
        return false;
    });
    return description;
}

void ProfileDialog::launchProfileEditDialog()
{
    const int row = profileTable->currentRow();
    const QTableWidgetItem *item = profileTable->currentItem();
    // A missing selection, the factory row or an empty name leaves the edit dialog closed.
    if (row <= 0 || !item || item->text().isEmpty())
        return;
    // The stored file name is passed so that a rename starts from the row's own file, not from
    // name + .cfg.
    editDialog->setProfile(item->text(), readDescription(rowPath(row)), item->data(Qt::UserRole).toString());
    editDialog->exec();
}
