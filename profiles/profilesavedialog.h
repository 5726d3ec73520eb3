/*
 * Declares the save dialog, which checks names as they are typed against the queue list read when
 * it opens.
 */
#pragma once

#include <QDialog>
#include <QStringList>

class OptionCollector;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QTextEdit;

// Stores what the option pages show now as a named profile.
class ProfileSaveDialog : public QDialog
{
    Q_OBJECT

public:
    ProfileSaveDialog(QWidget *parent, OptionCollector *collector);

    static int countProfiles();

public slots:
    void saveProfile();
    void checkProfileNameAndDescription();
    virtual void show();
    int exec() override;

private:
    // Shared by show and exec; false means the profile limit was reached and the dialog must not
    // open.
    bool prepareOpening(int *limitResult);

    QLabel *nameLabel;
    QLineEdit *nameEdit;
    QLabel *descriptionLabel;
    QTextEdit *descriptionEdit;
    QDialogButtonBox *buttonBox;
    QStringList queueNameList;
    OptionCollector *collector;
    bool valid = false;
};
