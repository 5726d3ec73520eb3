#pragma once

#include <QDialog>
#include <QStringList>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QTextEdit;

// Renames a stored profile and replaces its description.
class ProfileEditDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ProfileEditDialog(QWidget *parent);

    // `description` as stored, line breaks written as backslash and "n";
    // `fileName` is the profile's real file when it is not name + ".cfg".
    void setProfile(const QString &name, const QString &description, const QString &fileName = QString());
    // The new file name after a successful edit, else empty.
    QString savedFileName() const { return m_savedFileName; }

public slots:
    void editProfile();
    void checkProfileName();
    virtual void show();
    int exec() override;

private:
    QString oldName;
    QString oldFileName;
    QLabel *nameLabel;
    QLineEdit *nameEdit;
    QLabel *descriptionLabel;
    QTextEdit *descriptionEdit;
    QDialogButtonBox *buttonBox;
    bool valid = false;
    QStringList queueNameList;
    QString m_savedFileName;
};
