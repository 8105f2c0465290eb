#include "app/screen_warmup.h"

#include <QCoreApplication>
#include <QQmlComponent>
#include <QQmlEngine>

#include <algorithm>

ScreenWarmup::ScreenWarmup(QQmlEngine& engine) : m_engine(engine) {}

ScreenWarmup::~ScreenWarmup() = default;

void ScreenWarmup::warm(const QList<QUrl>& urls)
{
    for (const QUrl& url : urls) {
        const bool asked = std::any_of(m_components.begin(), m_components.end(),
                                       [&url](const auto& component) { return component->url() == url; });
        if (!url.isEmpty() && !asked)
            m_components.push_back(std::make_unique<QQmlComponent>(&m_engine, url, QQmlComponent::Asynchronous));
    }
}

void ScreenWarmup::whileLoading(const QUrl& url, const std::function<bool()>& step)
{
    const auto it = std::find_if(m_components.begin(), m_components.end(),
                                 [&url](const auto& component) { return component->url() == url; });
    if (it == m_components.end())
        return;
    const QQmlComponent& component = **it;
    while (component.isLoading() && step())
        QCoreApplication::processEvents();
}

void ScreenWarmup::release()
{
    m_components.clear();
}

