#pragma once

#include <QDialog>
#include <QDir>
#include <QHash>
#include <QString>
#include <QStringList>

#include <sys/types.h>

class OptionCollector;
class OptionModel;
class ProfileEditDialog;
class ProfileSaveDialog;
class QDialogButtonBox;
class QFrame;
class QGridLayout;
class QLabel;
class QPushButton;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

// Lists the stored profiles with "Factory Default" first, summarises the
// chosen one, loads it into the main dialog, deletes and edits profiles.
class ProfileDialog : public QDialog
{
    Q_OBJECT

public:
    ProfileDialog(QWidget *parent, OptionCollector *collector);

    // Where the maker's PPDs named by a profile's model line are looked for,
    // and who must own that folder and the PPDs in it: root, as installed.
    // Tests point both at a folder of their own.
    static QString ppdDirectory;
    static uid_t ppdOwner;

    QString rowPath(int row) const;
    QTreeWidget *details() const { return detailsTree; }
    QTableWidget *table() const { return profileTable; }

    // Summaries: the factory one from the current model, a file's from the
    // PPD its model line names.
    QHash<QString, QString> defaultSettings() const;
    QHash<QString, QString> parseSettingsFile(const QString &path);
    static QString modelPpdPath(const QString &modelLine);
    // The file name in ppdDirectory the model line names; empty when it names
    // none there.
    static QString modelPpdName(const QString &modelLine);
    QString localizeSetting(const QString &key, const QString &value, OptionModel *model) const;
    void fillDetails(const QHash<QString, QString> &map);

public slots:
    void fillProfileTable();
    virtual void show();
    void launchProfileEditDialog();
    void loadDetailsFromCell(int row, int, int, int);
    void loadProfile();
    void deleteProfile();

private:
    void buildDetailsTree();
    void showDetails(int row);
    void addTableRow(const QString &text, const QString &fileName);
    void addDetail(const QString &label, const QString &value, QTreeWidgetItem *section);
    void fitColumns();
    static QString readDescription(const QString &path);

    bool fileModelPpd = false; // whether the current file summary has its PPD
    QGridLayout *grid;
    QLabel *selectLabel;
    QTableWidget *profileTable;
    QPushButton *saveButton;
    QPushButton *editButton;
    QPushButton *deleteButton;
    QTreeWidget *detailsTree;
    QFrame *line;
    QDialogButtonBox *buttonBox;
    ProfileSaveDialog *saveDialog;
    ProfileEditDialog *editDialog;
    QDir profileDir;
    int rowCounter = 0;
};
