/*
 * Declares the consent dialog: exec() presets the Yes/No choice from Settings through loadState(),
 * accept() writes it back, and policyResource() maps a locale name to its policy text resource.
 */
#pragma once

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QRadioButton;
class QTextEdit;

// Asks for consent to usage-data collection and records the answer in Settings.
class TelemetryDialog : public QDialog
{
    Q_OBJECT

public:
    explicit TelemetryDialog(QWidget *parent = nullptr);

    bool loadState();
    static QString policyResource(const QString &localeName);

public slots:
    int exec() override;
    void accept() override;

private:
    QString loadPolicyText() const;

    QLabel *introLabel;
    QLabel *noPersonalDataLabel;
    QLabel *policyIntroLabel;
    QTextEdit *policyView;
    QRadioButton *yesButton;
    QRadioButton *noButton;
    QDialogButtonBox *buttonBox;
};
