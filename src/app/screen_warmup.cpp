/*
 * Keeps one asynchronous component per file, found again by its URL, so asking twice loads once;
 * dropping the components ends the hold.
 */
#include "app/screen_warmup.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>

#include <algorithm>

ScreenWarmup::ScreenWarmup(QQmlEngine& engine) : m_engine(engine) {}

// Defined here, where the component type is complete, as the owning pointers need to delete it.
ScreenWarmup::~ScreenWarmup() = default;

const QQmlComponent* ScreenWarmup::asked(const QUrl& url) const
{
    const auto it = std::find_if(m_components.begin(), m_components.end(),
                                 [&url](const auto& component) { return component->url() == url; });
    return it == m_components.end() ? nullptr : it->get();
}

void ScreenWarmup::warm(const QList<QUrl>& urls)
{
    for (const QUrl& url : urls) {
        if (!url.isEmpty() && !asked(url))
            m_components.push_back(std::make_unique<QQmlComponent>(&m_engine, url, QQmlComponent::Asynchronous));
    }
}

void ScreenWarmup::whileLoading(const QUrl& url, const std::function<bool()>& step)
{
    const QQmlComponent* component = asked(url);
    // A file never asked for gives null, so `step` does not run at all.
    while (component && component->isLoading() && step())
        QCoreApplication::processEvents();
}

void ScreenWarmup::release()
{
    m_components.clear();
}
