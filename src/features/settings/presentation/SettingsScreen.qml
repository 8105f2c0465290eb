import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// The settings hub at "/settings": entries to the settings pages, the connection, theme and language.
AppScreen {
    id: screen
    // Handed by the router; the screen takes nothing from it.
    property var route: ({})

    objectName: "SettingsScreen"
    title: L.settingsTitle

    SettingsViewModel { id: hub }
    AppSettingsViewModel { id: settings }

    AppScrollPage {
        id: scroller
        objectName: "settingsScroller"
        anchors.fill: parent
        topMargin: Theme.space.l
        bottomMargin: Theme.space.l
        spacing: 0

        Repeater {
            model: hub.tiles
            ColumnLayout {
                id: tileBlock
                required property int index
                required property string sectionKey
                required property string titleKey
                required property string subtitleKey
                required property int icon
                required property bool mirrored
                required property string key
                required property string path
                required property bool startsGroup
                Layout.fillWidth: true
                Layout.topMargin: index === 0 ? 0 : startsGroup ? Theme.space.xxl : Theme.space.s
                spacing: 0
                SectionLabel {
                    Layout.fillWidth: true
                    visible: tileBlock.sectionKey.length > 0
                    text: visible ? L.fmt(tileBlock.sectionKey, {}) : ""
                }
                AppListTile {
                    objectName: tileBlock.key.length > 0 ? tileBlock.key : "settingsTile" + tileBlock.index
                    Layout.fillWidth: true
                    title: L.fmt(tileBlock.titleKey, {})
                    subtitle: tileBlock.subtitleKey.length > 0 ? L.fmt(tileBlock.subtitleKey, {}) : ""
                    icon: tileBlock.icon
                    iconMirrored: tileBlock.mirrored
                    onTapped: screen.Navigation.push(tileBlock.path)
                }
            }
        }

        SectionLabel {
            Layout.fillWidth: true
            Layout.topMargin: Theme.space.xxl
            text: L.settingsConnectionSection
        }
        AppCard {
            objectName: "connectionCard"
            Layout.fillWidth: true
            ColumnLayout {
                width: parent.width
                spacing: Theme.space.m
                InfoRow {
                    objectName: "serverRow"
                    Layout.fillWidth: true
                    icon: Icon.Settings
                    label: L.settingsServer
                    value: hub.serverAddress
                }
                InfoRow {
                    objectName: "versionRow"
                    Layout.fillWidth: true
                    icon: Icon.Info
                    label: L.settingsVersion
                    value: hub.versionText
                }
            }
        }

        SectionLabel {
            Layout.fillWidth: true
            Layout.topMargin: Theme.space.xxl
            text: L.settingsLookSection
        }
        AppCard {
            objectName: "themeCard"
            Layout.fillWidth: true
            padding: Theme.space.s
            ColumnLayout {
                width: parent.width
                spacing: 0
                Repeater {
                    model: hub.themeModes
                    AppRadioButton {
                        id: themeChoice
                        required property string mode
                        required property string labelKey
                        objectName: "theme_" + mode
                        Layout.fillWidth: true
                        text: L.fmt(labelKey, {})
                        checked: settings.themeMode === mode
                        onClicked: {
                            settings.setThemeMode(mode)
                            checked = Qt.binding(function() { return settings.themeMode === themeChoice.mode })
                        }
                    }
                }
            }
        }

        SectionLabel {
            Layout.fillWidth: true
            Layout.topMargin: Theme.space.xxl
            text: L.settingsLanguageSection
        }
        AppCard {
            objectName: "languageCard"
            Layout.fillWidth: true
            padding: Theme.space.s
            ColumnLayout {
                width: parent.width
                spacing: 0
                Repeater {
                    model: hub.languages
                    AppRadioButton {
                        id: languageChoice
                        required property string code
                        required property string ownName
                        objectName: "language_" + (code.length > 0 ? code : "device")
                        Layout.fillWidth: true
                        text: ownName.length > 0 ? ownName : L.settingsDeviceLanguage
                        checked: settings.locale === code
                        onClicked: {
                            settings.setLocale(code)
                            checked = Qt.binding(function() { return settings.locale === languageChoice.code })
                        }
                    }
                }
            }
        }
    }
}
