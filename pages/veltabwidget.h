#pragma once

#include <QTabBar>
#include <QTabWidget>

// The tab strip of the main dialog: white text beside each tab's icon over a
// shaded column; a disabled tab shows its icon only.
class VelTabBar : public QTabBar
{
    Q_OBJECT

public:
    explicit VelTabBar(QWidget *parent = nullptr);

    // Room a title keeps from the tab's right edge, as its icon from the left.
    static constexpr int kTitleRightRoom = 8;

protected:
    void paintEvent(QPaintEvent *event) override;
};

class VelTabWidget : public QTabWidget
{
    Q_OBJECT

public:
    explicit VelTabWidget(QWidget *parent = nullptr);

    // The main dialog's look: wide shaded tabs, the selected one red.
    void applyDialogStyle();

protected:
    void paintEvent(QPaintEvent *event) override;
};
