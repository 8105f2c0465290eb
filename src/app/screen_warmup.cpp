#include "app/screen_warmup.h"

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

void ScreenWarmup::release()
{
    m_components.clear();
}

