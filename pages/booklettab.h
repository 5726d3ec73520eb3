#pragma once

#include "tab.h"

class QCheckBox;

// The "Layout" page: booklet binding and booklet fold. Everything beyond
// building its two controls is the page protocol's default.
class BookletTab : public Tab
{
    Q_OBJECT

public:
    explicit BookletTab(QWidget *parent);

    void initTabName() override;
    void createWidgets() override;
    void beforeReload() override;
    QIcon tabIcon() override;
    QIcon constraintTabIcon() override;
    bool isSupported() override;
    virtual void connectSignals();

private:
    VelButtonGroup *bookletGroup = nullptr;
    QCheckBox *foldBox = nullptr;
};
