#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// A closed registry of the kinds that dictionaries may name ("Type",
// "identifier", cell styles). Only registered names create anything; an
// unknown name gives null. One registry per base type and constructor shape:
//   ClassRegistry<iOSView>::shared().registerClass("iOSButton", [] { return std::make_unique<iOSButton>(); });
// Registration is explicit (a register… function per folder, called at start-up):
// static initialisers in a static library are dropped by the linker when
// nothing else in their file is referenced.
template <class Base, class... Args>
class ClassRegistry {
public:
    using Factory = std::function<std::unique_ptr<Base>(Args...)>;

    static ClassRegistry& shared()
    {
        static ClassRegistry registry;
        return registry;
    }

    void registerClass(const QString& name, Factory factory) { m_factories.insert(name, std::move(factory)); }
    bool contains(const QString& name) const { return m_factories.contains(name); }
    QStringList names() const { return m_factories.keys(); }

    std::unique_ptr<Base> create(const QString& name, Args... args) const
    {
        auto it = m_factories.constFind(name);
        if (it == m_factories.cend())
            return nullptr;
        return it.value()(std::forward<Args>(args)...);
    }

private:
    QHash<QString, Factory> m_factories;
};
