#pragma once

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <vector>

// Shared by the developer benchmarks that drive the main dialog.

inline double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Accepts every message box that opens, so an error report cannot stall a run.
inline void acceptMessageBoxes(QTimer *timer)
{
    QObject::connect(timer, &QTimer::timeout, [] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
            box->accept();
    });
    timer->start(5);
}
