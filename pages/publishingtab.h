#pragma once

#include "tab.h"

#include <QString>
#include <QStringList>
#include <QVector>

class QLabel;
class QLineEdit;
class QRadioButton;

// The "Publishing" page: cover mode, page insert and transparency
// interleaving, each switched on by a check-button that governs its section.
// Interleaving goes with neither of the other two; the pages of a page insert
// are typed as a list that is checked while it is typed.
class PublishingTab : public Tab
{
    Q_OBJECT

public:
    explicit PublishingTab(QWidget *parentDialog);

    void initTabName() override;
    void createWidgets() override;
    QIcon tabIcon() override;
    QIcon constraintTabIcon() override;
    bool isSupported() override;
    void reloadPage() override;
    OptionMap collectExtraOptions() override;
    void clearConstraintMarks() override;
    void beforeConstraintCheck() override;
    bool hasConflict() override;
    void updateTexts() override;
    void markCustomConstraints() override;
    void clearUnsupported() override;

public slots:
    void checkPageInsertInputText();
    void BlockAllSignals(bool block);
    void enableCoverModeFeatures();
    void coverRadioButtonSelectionChanged();
    void coverModeToggled(bool on);
    void pageInsertToggled(bool on);
    void interleaveToggled(bool on);

private:
    // Pages first..last, both included; 64-bit so that a range up to the
    // largest page number is counted, never listed.
    struct PageSpan
    {
        qint64 first;
        qint64 last;
    };
    typedef QVector<PageSpan> PageSpans;

    // The steps of the page-list check, in the order it runs them.
    bool hasInvalidPageChars(const QString &text) const;
    QStringList splitPageList(const QString &text) const;
    bool hasBadRange(const QStringList &items) const;
    bool hasItemWithoutDigit(const QStringList &items) const;
    bool hasSpaceSeparatedNumbers(const QStringList &items) const;
    PageSpans parsePageList(const QStringList &items) const;
    void expandRange(const QString &item, PageSpans &spans) const;
    void storePageNumbers(const PageSpans &merged);
    void markPageList(const char *message);

    void loadCoverSettings();
    void loadPageInsertSettings();
    void loadInterleaveSettings();
    int coverValue() const;
    void setTexts();
    void layOut();
    void connectPageSignals();

    QString pageNumbers;
    bool pageListError = false;

    QLabel *lblCvrMode = nullptr;
    QRadioButton *rdButCvrFront = nullptr;
    QRadioButton *rdButCvrFrontBack = nullptr;
    QLabel *lblCvrPrintOnto = nullptr;
    QLabel *lblCvrFront = nullptr;
    QCheckBox *chkBxCvrFrontOut = nullptr;
    QCheckBox *chkBxCvrFrontIn = nullptr;
    QLabel *lblCvrBack = nullptr;
    QCheckBox *chkBxCvrBackOut = nullptr;
    QCheckBox *chkBxCvrBackIn = nullptr;
    QLabel *lblCvrM = nullptr;
    ComboBoxEx *cmbBxCvrM = nullptr;
    VelCheckBoxButton *chkButCvr = nullptr;
    QLabel *lblPins = nullptr;
    QCheckBox *chkBxPinsPrintOntoFront = nullptr;
    QCheckBox *chkBxPinsPrintOntoBack = nullptr;
    QLabel *lblPinsPage = nullptr;
    QLineEdit *lnEditPinsPage = nullptr;
    QLabel *lblPMed = nullptr;
    ComboBoxEx *cmbBxPMed = nullptr;
    VelCheckBoxButton *chkButPins = nullptr;
    QLabel *lblTint = nullptr;
    QCheckBox *chkBxTintPrintOnto = nullptr;
    QLabel *lblTMed = nullptr;
    ComboBoxEx *cmbBxTMed = nullptr;
    VelCheckBoxButton *chkButTint = nullptr;
};
