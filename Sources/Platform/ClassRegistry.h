#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

// A closed registry of the kinds that dictionaries may name ("Type",
// "identifier", cell styles). Only registered names create anything; an
// unknown name gives null. One registry per base type and constructor shape:
//   ClassRegistry<iOSView>::shared().registerClass("iOSButton", [] { return std::make_unique<iOSButton>(); });
// Each folder registers its own kinds in a register… function. A folder below
// the kinds it makes (the canvas makes controls of the lists, menus and
// widgets) knows only the registry: the folders above hand it their functions
// through a registrar, made when the library loads (it is a shared library,
// so every file's initialisers run at start-up), and the registry's owner
// runs them when the registry is first used. See ClassRegistrations.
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

// The register… functions that folders hand to a registry's owner at load.
// Those handed in before fill() wait for it; later ones run at once.
template <class Registry>
class ClassRegistrations {
public:
    using Function = void (*)(Registry&);

    void add(Function registration)
    {
        if (m_registry)
            registration(*m_registry);
        else
            m_pending.push_back(registration);
    }
    void fill(Registry& registry)
    {
        m_registry = &registry;
        for (Function registration : m_pending)
            registration(registry);
        m_pending.clear();
    }

private:
    Registry* m_registry = nullptr;
    std::vector<Function> m_pending;
};
