import QtQuick
import Tavrin

// One deal at "/sales/deal/:id": its header, the contact buttons, and the pipeline, commercial and
// ownership sections. Tapping the stage moves the deal to another stage of the catalogue.
DetailScaffold {
    id: screen
    objectName: "DealDetailScreen"
    property var route

    DealDetailViewModel {
        id: deal
        name: screen.route && screen.route.args ? screen.route.args.id : ""
    }
    AppFilterSheet { id: sheet }

    value: deal.state
    record: deal.content
    refreshAction: function() { deal.refresh() }

    function changeStage() {
        sheet.showFilterSheet(L.detailStage, deal.stageOptions, deal.currentStage, function(choice) {
            deal.changeStage(choice)
        })
    }

    builder: Component {
        Column {
            property var record
            spacing: 0

            DetailHeader {
                width: parent.width
                heroId: Routes.heroTag(Routes.deal(deal.name))
                title: record ? record.title : ""
                subtitle: record ? record.subtitle : ""
                statusLabel: record ? record.statusLabel : ""
                statusIntent: record ? record.statusIntent : null
            }
            CrmContactActions {
                width: parent.width
                mobileNo: record ? record.mobileNo : undefined
                email: record ? record.email : undefined
            }
            DetailSection {
                width: parent.width
                title: L.detailPipeline
                DetailField {
                    objectName: "stageField"
                    icon: Icon.Handshake
                    label: L.detailStage
                    value: record ? record.stage : undefined
                    tapAction: function() { screen.changeStage() }
                }
                DetailField { icon: Icon.Checklist; label: L.detailNextStep; value: record ? record.nextStep : undefined }
                DetailField { icon: Icon.Schedule; label: L.detailExpectedClose; value: record ? record.expectedClose : undefined }
                DetailField { icon: Icon.Info; label: L.detailProbability; value: record ? record.probability : undefined }
            }
            DetailSection {
                width: parent.width
                title: L.detailCommercial
                DetailField { icon: Icon.RequestQuote; label: L.detailValue; value: record ? record.value : undefined }
                DetailField { icon: Icon.PersonSearch; label: L.detailSource; value: record ? record.source : undefined }
                DetailField { icon: Icon.Warehouse; label: L.detailTerritory; value: record ? record.territory : undefined }
            }
            DetailSection {
                width: parent.width
                title: L.detailOwnership
                DetailField { icon: Icon.AccountCircle; label: L.detailOwner; value: record ? record.owner : undefined }
                DetailField { icon: Icon.PersonSearch; label: L.detailConvertedFromLead; value: record ? record.lead : undefined }
                DetailField { icon: Icon.Refresh; label: L.detailUpdated; value: record ? record.updated : undefined }
            }
        }
    }
}
