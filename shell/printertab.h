#pragma once

#include "tab.h"

#include <QHash>

#include <memory>

class PrinterStates;
class QGridLayout;
class QLabel;
class QTableWidget;

// The first page: the maker's CUPS queues; choosing one makes its option model
// current.
class PrinterTab : public Tab
{
    Q_OBJECT

public:
    explicit PrinterTab(QWidget *parent);
    ~PrinterTab() override;

    void initTabName() override;
    void createWidgets() override;
    QIcon tabIcon() override;
    QIcon constraintTabIcon() override;
    bool isSupported() override;
    void updateTexts() override;
    virtual void resetConstraintState();

    void refreshPrinterList();
    QTableWidget *printerTable() const { return tblPrinters; }
    // The queue name of the chosen row, empty without one.
    QString chosenPrinter() const;

public slots:
    void changePrinter(int currentRow, int currentColumn, int previousRow, int previousColumn);

private:
    void createPrinterTable();
    void fillPrinterRows();
    void setHeaderTexts();

    QTableWidget *tblPrinters = nullptr;
    QLabel *installedOptionsLabel = nullptr;
    QLabel *lblRootWarning = nullptr;
    QGridLayout *optionsGrid = nullptr;
    int nextGridRow = 0;
    std::unique_ptr<PrinterStates> m_pendingStates;
};

// Destroys the current option model and clears the pointer.
void dropCurrentOptionModel();
