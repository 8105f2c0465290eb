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

    SettingsScreenModel { id: hub }
    AppSettingsModel { id: settings }

    Flickable {
        id: scroller
        objectName: "settingsScroller"
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: column
            x: 16
            y: 16
            width: scroller.width - 32
            spacing: 0

            Repeater {
                model: hub.tiles
                ColumnLayout {
                    id: tileBlock
                    required property var modelData
                    required property int index
                    Layout.fillWidth: true
                    Layout.topMargin: index === 0 ? 0 : modelData.startsGroup ? 24 : 8
                    spacing: 0
                    SectionLabel {
                        Layout.fillWidth: true
                        visible: tileBlock.modelData.sectionKey.length > 0
                        text: visible ? L.fmt(tileBlock.modelData.sectionKey, {}) : ""
                    }
                    AppCard {
                        objectName: tileBlock.modelData.key.length > 0 ? tileBlock.modelData.key : "settingsTile" + tileBlock.index
                        Layout.fillWidth: true
                        padding: 0
                        tappable: true
                        Accessible.role: Accessible.Button
                        Accessible.name: L.fmt(tileBlock.modelData.titleKey, {})
                        onTapped: screen.Navigation.push(tileBlock.modelData.path)
                        RowLayout {
                            width: parent.width
                            spacing: 16
                            AppIcon {
                                Layout.leftMargin: 16
                                icon: tileBlock.modelData.icon
                                mirrored: tileBlock.modelData.mirrored
                                size: 24
                                color: Theme.onSurfaceVariant
                            }
                            ColumnLayout {
                                Layout.fillWidth: true
                                Layout.topMargin: 12
                                Layout.bottomMargin: 12
                                spacing: 2
                                AppText {
                                    Layout.fillWidth: true
                                    text: L.fmt(tileBlock.modelData.titleKey, {})
                                    textStyle: Theme.bodyLarge
                                    color: Theme.onSurface
                                    Accessible.ignored: true
                                }
                                AppText {
                                    Layout.fillWidth: true
                                    visible: tileBlock.modelData.subtitleKey.length > 0
                                    text: visible ? L.fmt(tileBlock.modelData.subtitleKey, {}) : ""
                                    textStyle: Theme.bodyMedium
                                    color: Theme.onSurfaceVariant
                                }
                            }
                            AppIcon {
                                Layout.rightMargin: 16
                                icon: Icon.ChevronRight
                                mirrored: true
                                size: 24
                                color: Theme.onSurfaceVariant
                            }
                        }
                    }
                }
            }

            SectionLabel {
                Layout.fillWidth: true
                Layout.topMargin: 24
                text: L.settingsConnectionSection
            }
            AppCard {
                objectName: "connectionCard"
                Layout.fillWidth: true
                ColumnLayout {
                    width: parent.width
                    spacing: 12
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
                Layout.topMargin: 24
                text: L.settingsLookSection
            }
            AppCard {
                objectName: "themeCard"
                Layout.fillWidth: true
                padding: 8
                ColumnLayout {
                    width: parent.width
                    spacing: 0
                    Repeater {
                        model: hub.themeModes
                        AppRadioButton {
                            id: themeChoice
                            required property var modelData
                            objectName: "theme_" + modelData.mode
                            Layout.fillWidth: true
                            text: L.fmt(modelData.labelKey, {})
                            checked: settings.themeMode === modelData.mode
                            onClicked: {
                                settings.setThemeMode(modelData.mode)
                                checked = Qt.binding(function() { return settings.themeMode === themeChoice.modelData.mode })
                            }
                        }
                    }
                }
            }

            SectionLabel {
                Layout.fillWidth: true
                Layout.topMargin: 24
                text: L.settingsLanguageSection
            }
            AppCard {
                objectName: "languageCard"
                Layout.fillWidth: true
                padding: 8
                ColumnLayout {
                    width: parent.width
                    spacing: 0
                    Repeater {
                        model: hub.languages
                        AppRadioButton {
                            id: languageChoice
                            required property var modelData
                            objectName: "language_" + (modelData.code.length > 0 ? modelData.code : "device")
                            Layout.fillWidth: true
                            text: modelData.ownName.length > 0 ? modelData.ownName : L.settingsDeviceLanguage
                            checked: settings.locale === modelData.code
                            onClicked: {
                                settings.setLocale(modelData.code)
                                checked = Qt.binding(function() { return settings.locale === languageChoice.modelData.code })
                            }
                        }
                    }
                }
            }
        }
    }
}
