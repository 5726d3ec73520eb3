/*
 * Implements OptionMap over a single list of key/value pairs, searched linearly. insert keeps one
 * entry per key at the key's first position, insertMulti and append allow repeats, and value reads
 * the last entry of a key.
 */
#include "optionmap.h"

#include <algorithm>

void OptionMap::insert(const QString &key, const QString &value)
{
    // With entries a=1, b=2, a=3, insert(a, 9) gives a=9, b=2. The first a keeps its place and the
    // later one is erased. erase returns the next iterator, so that branch does not advance.
    bool placed = false;
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (it->first != key) {
            ++it;
        } else if (!placed) {
            it->second = value;
            placed = true;
            ++it;
        } else {
            it = m_entries.erase(it);
        }
    }
    if (!placed)
        m_entries.append(Entry(key, value));
}

void OptionMap::insertMulti(const QString &key, const QString &value)
{
    m_entries.append(Entry(key, value));
}

void OptionMap::unite(const OptionMap &other)
{
    for (const Entry &entry : other)
        insert(entry.first, entry.second);
}

void OptionMap::append(const OptionMap &other)
{
    m_entries.append(other.m_entries);
}

void OptionMap::remove(const QString &key)
{
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [&key](const Entry &entry) { return entry.first == key; }),
                    m_entries.end());
}

bool OptionMap::contains(const QString &key) const
{
    for (const Entry &entry : m_entries) {
        if (entry.first == key)
            return true;
    }
    return false;
}

QString OptionMap::value(const QString &key, const QString &defaultValue) const
{
    // Scans from the back so that, after insertMulti, the entry added most recently wins.
    for (auto it = m_entries.crbegin(); it != m_entries.crend(); ++it) {
        if (it->first == key)
            return it->second;
    }
    return defaultValue;
}

QStringList OptionMap::values(const QString &key) const
{
    QStringList found;
    for (const Entry &entry : m_entries) {
        if (entry.first == key)
            found.append(entry.second);
    }
    return found;
}

QStringList OptionMap::keys() const
{
    QStringList found;
    for (const Entry &entry : m_entries)
        found.append(entry.first);
    return found;
}
