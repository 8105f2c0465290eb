import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tavrin

// "Integrations" at "/settings/integrations": the company's TrustMe and Kaspi Pay settings, one card
// each with its switch, its identifier, fields for new secrets (a stored one shows only as a chip,
// with a delete button), the server's last check and "Save". The status is read once per run; there
// is no refresh. IntegrationSettingsViewModel decides what every card shows.
AppScreen {
    id: screen
    // Handed by the router; the screen takes nothing from it.
    property var route: ({})

    objectName: "IntegrationSettingsScreen"
    title: L.integrationsTitle
    subtitle: L.integrationsSubtitle

    IntegrationSettingsViewModel {
        id: integrations
        onSaved: (provider) => screen.secretsSaved(provider)
    }

    // The cards listen: a successful save empties that card's secret fields.
    signal secretsSaved(string provider)

    function confirmDelete(provider, field) {
        AppFeedback.showConfirmDialog(integrations.deleteTitle(), integrations.deleteMessage(provider, field),
                                      L.integrationsDelete).then(function(confirmed) {
            if (confirmed)
                integrations.clearSecret(provider, field)
        })
    }

    component SecurityNote: Rectangle {
        property alias text: noteText.text
        objectName: "integrationsSecurityNote"
        implicitHeight: noteRow.implicitHeight + 2 * Theme.space.m
        radius: Theme.space.m
        color: Theme.surfaceContainerHighest
        border.width: 1
        border.color: Theme.outlineVariant
        RowLayout {
            id: noteRow
            x: Theme.space.m
            y: Theme.space.m
            width: parent.width - 2 * Theme.space.m
            spacing: Theme.space.s
            AppIcon {
                Layout.alignment: Qt.AlignTop
                icon: Icon.Info
                size: 20
                color: Theme.primary
            }
            AppText {
                id: noteText
                Layout.fillWidth: true
                textStyle: Theme.bodySmall
                color: Theme.onSurfaceVariant
            }
        }
    }

    // One secret: its label, whether the server holds one (and the delete button then), and the
    // field for a new one.
    // A positioner with a header of its own, not layouts nested in the card's layout: Qt 6.4 placed
    // the header of a field without a delete button under its input when the other field had one.
    component SecretInput: Column {
        id: secretInput
        required property var secret  // field, label, hint, chipLabel, chipIntent, deletable
        required property string provider
        readonly property string text: secretField.text
        function clear() { secretField.clear() }

        spacing: Theme.space.xs
        // As high with the delete button as without it, so both secrets stand alike.
        Item {
            objectName: "integrationsSecretHeader"
            width: parent.width
            implicitHeight: Math.max(32, secretLabel.implicitHeight, secretTrailing.implicitHeight)
            AppText {
                id: secretLabel
                objectName: "integrationsSecretLabel"
                anchors.left: parent.left
                anchors.right: secretTrailing.left
                anchors.rightMargin: Theme.space.s
                anchors.verticalCenter: parent.verticalCenter
                text: secretInput.secret.label
                textStyle: { const s = Theme.bodyMedium; s.weight = 600; return s }
                color: Theme.onSurface
                Accessible.ignored: true
            }
            Row {
                id: secretTrailing
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.space.xs
                StatusChip {
                    objectName: "integrationsSecretChip"
                    anchors.verticalCenter: parent.verticalCenter
                    label: secretInput.secret.chipLabel
                    intent: secretInput.secret.chipIntent
                }
                AppIconButton {
                    objectName: "integrationsSecretDelete"
                    anchors.verticalCenter: parent.verticalCenter
                    visible: secretInput.secret.deletable
                    implicitWidth: 32
                    implicitHeight: 32
                    iconGlyph: Icon.Delete
                    iconSize: 14
                    iconColor: Theme.error
                    tooltip: L.integrationsDelete + " " + secretInput.secret.label
                    onClicked: screen.confirmDelete(secretInput.provider, secretInput.secret.field)
                }
            }
        }
        AppSecretField {
            id: secretField
            objectName: "integrationsSecretField"
            width: parent.width
            label: secretInput.secret.label
            placeholderText: secretInput.secret.hint
            leadingGlyph: Icon.Lock
            revealable: true
        }
    }

    component IntegrationCard: AppCard {
        id: card
        required property var content
        readonly property string provider: content.provider || ""

        objectName: "integrationCard"
        Layout.fillWidth: true
        padding: Theme.space.l

        Connections {
            target: screen
            function onSecretsSaved(provider) {
                if (provider === card.provider) {
                    secretInput.clear()
                    webhookInput.clear()
                }
            }
        }

        ColumnLayout {
            width: parent.width
            spacing: 0

            AppSwitch {
                id: toggle
                objectName: "integrationsEnabled"
                Layout.fillWidth: true
                padding: 0
                text: card.content.title || ""
                checked: !!card.content.enabled
                onToggled: integrations.setEnabled(card.provider, checked)
                contentItem: ColumnLayout {
                    spacing: Theme.space.xxs
                    AppText {
                        Layout.fillWidth: true
                        Layout.rightMargin: toggle.indicator.width + Theme.space.m
                        text: card.content.title || ""
                        textStyle: { const s = Theme.titleMedium; s.weight = 600; return s }
                        color: Theme.onSurface
                        Accessible.ignored: true
                    }
                    AppText {
                        Layout.fillWidth: true
                        Layout.rightMargin: toggle.indicator.width + Theme.space.m
                        text: L.integrationsEnable
                        textStyle: Theme.bodySmall
                        color: Theme.onSurfaceVariant
                        Accessible.ignored: true
                    }
                }
            }

            AppText {
                Layout.fillWidth: true
                Layout.topMargin: Theme.space.m
                Layout.bottomMargin: Theme.space.xs
                text: card.content.identifierLabel || ""
                textStyle: Theme.labelMedium
                color: Theme.onSurfaceVariant
                Accessible.ignored: true
            }
            AppTextField {
                objectName: "integrationsIdentifier"
                Layout.fillWidth: true
                label: card.content.identifierLabel || ""
                placeholderText: card.content.identifierHint || ""
                inputMethodHints: card.content.numericIdentifier ? Qt.ImhDigitsOnly : Qt.ImhNone
                text: card.content.identifier || ""
                onTextEdited: integrations.setIdentifier(card.provider, text)
            }

            SecretInput {
                id: secretInput
                Layout.fillWidth: true
                Layout.topMargin: Theme.space.l
                provider: card.provider
                secret: card.content.secret || ({})
            }
            SecretInput {
                id: webhookInput
                Layout.fillWidth: true
                Layout.topMargin: Theme.space.l
                provider: card.provider
                secret: card.content.webhook || ({})
            }

            Rectangle {
                objectName: "integrationsStatusBox"
                Layout.fillWidth: true
                Layout.topMargin: Theme.space.l
                visible: !!card.content.statusShown
                implicitHeight: statusColumn.implicitHeight + 2 * Theme.space.m
                radius: Theme.space.m
                color: card.content.statusDanger ? Theme.alpha(Theme.errorContainer, 0.12) : Theme.surfaceContainerHighest
                border.width: 1
                border.color: card.content.statusDanger ? Theme.alpha(Theme.error, 0.24) : Theme.outlineVariant
                ColumnLayout {
                    id: statusColumn
                    x: Theme.space.m
                    y: Theme.space.m
                    width: parent.width - 2 * Theme.space.m
                    spacing: Theme.space.xxs
                    AppText {
                        objectName: "integrationsStatusLine"
                        Layout.fillWidth: true
                        visible: text.length > 0
                        text: card.content.statusLine || ""
                        textStyle: { const s = Theme.bodySmall; s.weight = 600; return s }
                        color: Theme.onSurface
                    }
                    AppText {
                        objectName: "integrationsErrorLine"
                        Layout.fillWidth: true
                        visible: text.length > 0
                        text: card.content.errorLine || ""
                        textStyle: Theme.bodySmall
                        color: Theme.error
                    }
                    AppText {
                        objectName: "integrationsCheckedLine"
                        Layout.fillWidth: true
                        visible: text.length > 0
                        text: card.content.checkedLine || ""
                        textStyle: Theme.bodySmall
                        color: Theme.onSurfaceVariant
                    }
                }
            }

            AppButton {
                objectName: "integrationsSave"
                Layout.fillWidth: true
                Layout.topMargin: Theme.space.xl
                variant: "filled"
                iconGlyph: Icon.Save
                text: L.integrationsSave
                busy: !!card.content.saving
                enabled: !card.content.saving
                onClicked: integrations.save(card.provider, secretInput.text, webhookInput.text)
            }
        }
    }

    StateView {
        anchors.fill: parent
        phase: integrations.phase

        loading: ListSkeleton {
            objectName: "integrationsLoading"
            anchors.left: parent.left
            anchors.right: parent.right
            count: 5
            rowHeight: 88
        }

        error: ErrorView {
            objectName: "integrationsError"
            anchors.fill: parent
            errorKind: integrations.errorKind
            error: integrations.error
            retryAction: function() { integrations.retry() }
        }

        // Made when the status first arrives and gone with an error: a failed read takes what was
        // typed with it.
        content: Loader {
            anchors.fill: parent
            active: integrations.phase === "content"
            sourceComponent: AppScrollPage {
                objectName: "integrationsBody"
                horizontalMargin: Theme.space.l
                topMargin: Theme.space.m
                bottomMargin: Theme.space.m

                Entrance {
                    Layout.fillWidth: true
                    index: 0
                    ColumnLayout {
                        width: parent.width
                        spacing: 0
                        SecurityNote {
                            Layout.fillWidth: true
                            text: L.integrationsSecurityNote
                        }
                        SectionLabel {
                            Layout.fillWidth: true
                            Layout.topMargin: Theme.space.l
                            text: L.integrationsTrustMe
                        }
                        IntegrationCard {
                            objectName: "integrationsTrustMeCard"
                            content: integrations.trustme
                        }
                        SectionLabel {
                            Layout.fillWidth: true
                            Layout.topMargin: Theme.space.xl
                            text: L.integrationsKaspi
                        }
                        IntegrationCard {
                            objectName: "integrationsKaspiCard"
                            content: integrations.kaspi
                        }
                        Item {
                            Layout.preferredHeight: Theme.space.xxl
                        }
                    }
                }
            }
        }
    }
}
