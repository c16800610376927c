#pragma once

#include "App/LocalDataFile.h"

#include <QByteArray>
#include <optional>

// Keeps a project data file as it was read and writes it back unchanged, so
// that it travels from the template into the project until its own subsystem
// takes it over.
class LocalDataFileStandIn : public LocalDataFile {
public:
    LocalDataFileStandIn(const QString& fileName, bool loadTakesPath);

    QString fileName() const override { return m_fileName; }
    void reset() override;
    std::optional<Error> loadWithPath(const QString& folder) override;
    void setPath(const QString& folder) override { m_path = folder; }
    QString path() const override { return m_path; }
    // With nothing loaded there is nothing to write, and that is no failure.
    std::optional<Error> quickSave() override;

private:
    QString m_fileName;
    bool m_loadTakesPath;
    QString m_path;
    std::optional<QByteArray> m_contents;
};
