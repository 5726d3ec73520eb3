#pragma once

#include "zoption.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

struct ppd_file_s;
typedef struct ppd_file_s ppd_file_t;

class OptionModel
{
public:
    OptionModel();
    ~OptionModel();
    OptionModel(const OptionModel &) = delete;
    OptionModel &operator=(const OptionModel &) = delete;

    void setPrinterName(const QString &name) { m_printerName = name; }
    QString printerName() const { return m_printerName; }
    void setModelName(const QString &name) { m_modelName = name; }
    QString modelName() const { return m_modelName; }
    void setHasDriverFilter(bool has) { m_hasDriverFilter = has; }
    bool hasDriverFilter() const { return m_hasDriverFilter; }

    // Takes ownership. An option already stored under the same keyword is
    // retired: its blocks are taken back, every reference to it is dropped and
    // it is deleted.
    void insertOption(zOption *option);
    zOption *option(const QString &keyword) const { return m_index.value(keyword, nullptr); }
    // In insertion order, so that every walk over the model is reproducible.
    QList<zOption *> options() const { return m_options; }

    void setPriority(const QString &keyword, int level);
    void selectChoice(const QString &keyword, const QString &choiceKeyword);
    void addConstraint(const QString &keyword1, const QString &choice1, const QString &keyword2,
                       const QString &choice2);
    void addConstraintGroup(const QList<QPair<QString, QString>> &pairs);
    QList<zOption *> installableOptions() const;
    void unlinkAll();
    // Drops what only loading needs; loadFromPPD ends with it.
    void finishLoading();

    // Loading from a PPD. The loader fills an empty model; the caller keeps
    // ownership of both and may close the PPD as soon as it returns. A null
    // PPD leaves the model untouched.
    static void loadFromPPD(ppd_file_t *ppd, OptionModel *model);
    // The loader's steps, in the order it runs them.
    static void readFilterAndModel(ppd_file_t *ppd, OptionModel *model);
    static void addPPDOptions(ppd_file_t *ppd, OptionModel *model);
    static void addPPDConstraints(ppd_file_t *ppd, OptionModel *model);
    static void markDefaults(OptionModel *model);
    static void addFoldStaplePunchOptions(ppd_file_t *ppd, OptionModel *model);
    static void addCoverModeOptions(ppd_file_t *ppd, OptionModel *model);
    static void addJobOptions(ppd_file_t *ppd, OptionModel *model);
    static void addSuperWatermark(ppd_file_t *ppd, OptionModel *model);
    static void addQTXOptions(OptionModel *model);
    static void addBuiltInConstraints(OptionModel *model);
    static void assignPriorities(OptionModel *model);
    static void addCupsUIConstraints(ppd_file_t *ppd, OptionModel *model);
    static void addCollateDuplexConstraints(OptionModel *model);
    // PPD group members naming fold, staple or punch stand for our own options.
    static QString mapFoldOptionName(const QString &keyword);

private:
    bool m_hasDriverFilter = false;
    QString m_printerName;
    QString m_modelName;
    QHash<QString, zOption *> m_index;
    QList<zOption *> m_options;
};
