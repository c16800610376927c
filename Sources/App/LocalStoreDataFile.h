/*
 * Declares the shared local shop as a LocalDataFile, overriding the base class's hooks for its
 * file name, loading from and pointing at a project folder, quick saving, and reading the file
 * again when it is unread.
 */
#pragma once

#include "App/LocalDataFile.h"

// The shared local shop seen as a project data file.
class LocalStoreDataFile : public LocalDataFile {
public:
    QString fileName() const override;
    void reset() override;
    std::optional<Error> loadWithPath(const QString& folder) override;
    void setPath(const QString& folder) override;
    QString path() const override;
    std::optional<Error> quickSave() override;
    bool notRead() const override;
    QString readAgainButton() const override;

protected:
    std::optional<Error> readFileAgain() override;
    void showRead() override;
    QString unreadableMessage() const override;
};
