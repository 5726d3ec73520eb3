/*
 * Declares the dialogs of aboutdialog.cpp: LicenseDialog, showing the legal text, and AboutDialog,
 * which paints its picture and opens the other two dialogs from buttons.
 */
#pragma once

#include <QDialog>
#include <QPixmap>

class QDialogButtonBox;
class QLabel;
class QPushButton;
class QTextEdit;
class TelemetryDialog;

extern const char *const kProductVersion;

class LicenseDialog : public QDialog
{
    Q_OBJECT

public:
    explicit LicenseDialog(QWidget *parent = nullptr);
    /* Static, so the text can be read without a dialog. */
    static QString loadLicenseText();

private:
    QTextEdit *textView;
    QDialogButtonBox *buttonBox;
};

class AboutDialog : public QDialog
{
    Q_OBJECT

public:
    explicit AboutDialog(QWidget *parent = nullptr);
    QPixmap paintAboutPicture() const;

private:
    QLabel *pictureLabel;
    QDialogButtonBox *buttonBox;
    QPushButton *closeButton;
    QPushButton *dataCollectionButton;
    QPushButton *legalNoticesButton;
    LicenseDialog *licenseDialog;
    TelemetryDialog *telemetryDialog;
};
