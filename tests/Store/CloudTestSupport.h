#pragma once

// Helpers shared by the cloud shop tests: waiting for completions, the test
// Parse server, pictures on disk.
#include "Platform/ParseClient.h"
#include "Store/CloudShopServices.h"

#include "support/ParseTestServer.h"
#include "support/PngBytes.h"
#include "support/TestEventLoop.h"
#include "support/WriteFile.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

// Holds the values of one completion and whether it came. The callback holds
// them too: a completion that comes after a failed wait finds them alive.
template <typename... Values>
struct Outcome {
    struct State {
        int calls = 0;
        std::tuple<Values...> values;
    };
    std::shared_ptr<State> state = std::make_shared<State>();

    auto callback()
    {
        return [state = state](const Values&... given) {
            ++state->calls;
            state->values = std::make_tuple(given...);
        };
    }
    int calls() const { return state->calls; }
    bool wait(int timeoutMs = 20000)
    {
        return waitUntil([this] { return state->calls > 0; }, timeoutMs);
    }
    template <size_t I>
    const auto& get() const { return std::get<I>(state->values); }
};

inline QByteArray pngBytes(QColor colour, int side = 8)
{
    return pngOfColour(colour, QSize(side, side));
}

inline QString md5Text(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex().toUpper());
}

// A test against the real Parse server, with a folder for its pictures.
class ParseFolderTest : public ParseServerTest {
protected:
    QTemporaryDir folder;
};

// Empties the shared services after each test that fills them.
class ServicesTest : public ::testing::Test {
protected:
    void TearDown() override { CloudShopServices::shared() = CloudShopServices(); }
    CloudShopServices& services = CloudShopServices::shared();
};
