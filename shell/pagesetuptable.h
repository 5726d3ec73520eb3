#pragma once

#include <QHash>
#include <QString>

// The page-setup key file other applications keep for their last paper size,
// as it reads for each PPD PageSize keyword the table knows.
class PageSetupTable
{
public:
    PageSetupTable();

    static QHash<QString, QString> build();

    // Empty for a keyword the table does not know (a custom size).
    QString text(const QString &pageSize) const { return pages.value(pageSize); }

private:
    QHash<QString, QString> pages;
};
