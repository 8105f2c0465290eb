import QtQuick
import Tavrin

// One lead at "/sales/lead/:id": its header, the contact buttons, and the pipeline, company and
// ownership sections. Tapping the stage moves the lead to another stage of the catalogue, unless
// the lead is converted.
DetailScaffold {
    id: screen
    objectName: "LeadDetailScreen"
    property var route

    LeadDetailViewModel {
        id: lead
        name: screen.route && screen.route.args ? screen.route.args.id : ""
    }
    AppFilterSheet { id: sheet }

    value: lead.state
    record: lead.content
    refreshAction: function() { lead.refresh() }

    function changeStage() {
        sheet.showFilterSheet(L.detailStage, lead.stageOptions, lead.currentStage, function(choice) {
            lead.changeStage(choice)
        })
    }

    builder: Component {
        Column {
            property var record
            spacing: 0

            DetailHeader {
                width: parent.width
                heroId: Routes.heroTag(Routes.lead(lead.name))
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
                    icon: Icon.PersonSearch
                    label: L.detailStage
                    value: record ? record.stage : undefined
                    tapAction: record && record.stageTappable ? function() { screen.changeStage() } : null
                }
                DetailField { icon: Icon.Forum; label: L.detailSource; value: record ? record.source : undefined }
            }
            DetailSection {
                width: parent.width
                title: L.detailCompany
                DetailField { icon: Icon.Apartment; label: L.detailCustomers; value: record ? record.organization : undefined }
                DetailField { icon: Icon.Inventory2; label: L.detailIndustry; value: record ? record.industry : undefined }
                DetailField { icon: Icon.Warehouse; label: L.detailTerritory; value: record ? record.territory : undefined }
                DetailField { icon: Icon.Info; label: L.detailWebsite; value: record ? record.website : undefined }
            }
            DetailSection {
                width: parent.width
                title: L.detailOwnership
                DetailField { icon: Icon.AccountCircle; label: L.detailOwner; value: record ? record.owner : undefined }
                DetailField { icon: Icon.Refresh; label: L.detailUpdated; value: record ? record.updated : undefined }
            }
        }
    }
}
