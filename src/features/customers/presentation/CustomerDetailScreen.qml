import QtQuick
import Tavrin

// One customer: its name and industry, the website button, the company facts that are known and
// its latest deals. The customer and its deals are kept per document name, so coming back shows
// them at once; pulling down reads both again.
DetailScaffold {
    id: root
    property var route
    objectName: "customerDetailScreen"

    CustomerDetailViewModel {
        id: page
        name: root.route && root.route.args ? root.route.args.id : ""
    }
    ContactLauncher { id: contact }

    component DealsNote: DetailEmpty {
        objectName: "customerDealsNote"
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }

    value: page.state
    record: page
    refreshAction: function() { page.refresh() }

    builder: Component {
        Column {
            property var record
            spacing: 0

            DetailHeader {
                width: parent.width
                title: page.title
                subtitle: page.subtitle
                heroId: page.heroId
            }
            DetailActions {
                width: parent.width
                ContactAction {
                    objectName: "customerWebsiteButton"
                    iconGlyph: Icon.Info
                    label: L.customerWebsite
                    enabled: page.website !== null && page.website !== undefined
                    onClicked: contact.openWebsite(page.website)
                }
            }
            DetailSection {
                objectName: "customerCompanySection"
                width: parent.width
                title: L.customerCompany
                DetailField { icon: Icon.Inventory2; label: L.customerIndustry; value: page.industry }
                DetailField { icon: Icon.Warehouse; label: L.customerTerritory; value: page.territory }
                DetailField { icon: Icon.AccountCircle; label: L.customerEmployees; value: page.employees }
                DetailField { icon: Icon.RequestQuote; label: L.customerAnnualRevenue; value: page.annualRevenue }
                DetailField { icon: Icon.Refresh; label: L.customerUpdated; value: page.updated }
            }
            SectionLabel {
                objectName: "customerDealsLabel"
                width: parent.width
                text: L.customerDeals
            }
            // The deals on their own: while they load, when they fail and when there are none, one
            // line stands here and the rest of the page stays as it is.
            StateView {
                width: parent.width
                phase: page.dealsPhase
                loading: DealsNote { text: "\u2026" }
                error: DealsNote { text: L.somethingWentWrong }
                empty: DealsNote { text: L.customerDealsEmpty }
                content: Column {
                    objectName: "customerDeals"
                    width: parent.width
                    spacing: Theme.space.m
                    Repeater {
                        model: page.deals
                        delegate: DealCard {
                            width: parent ? parent.width : implicitWidth
                        }
                    }
                }
            }
        }
    }
}
