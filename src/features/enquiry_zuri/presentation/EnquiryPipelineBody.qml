import QtQuick
import QtQuick.Layouts
import Tavrin

// One capture's pipeline: a skeleton while it is first read, the error view when the capture itself
// cannot be read, else the stepper over the four step cards.
ColumnLayout {
    id: body
    property string capture
    spacing: Theme.space.m

    EnquiryPipelineViewModel {
        id: pipelineModel
        capture: body.capture
    }

    ListSkeleton {
        Layout.fillWidth: true
        Layout.preferredHeight: 4 * 88 + 3 * 12
        visible: !pipelineModel.loaded && !pipelineModel.state.hasError
        count: 4
        rowHeight: 88
    }

    ErrorView {
        Layout.fillWidth: true
        Layout.preferredHeight: 360
        visible: !pipelineModel.loaded && pipelineModel.state.hasError
        errorKind: pipelineModel.state.errorKind
        error: pipelineModel.state.error
        retryAction: function() { pipelineModel.retry() }
    }

    EnquiryStepper {
        Layout.fillWidth: true
        visible: pipelineModel.loaded
        steps: pipelineModel.steps
    }

    Loader {
        Layout.fillWidth: true
        active: pipelineModel.loaded
        visible: active
        sourceComponent: Component { EnquiryStepCard { pipeline: pipelineModel } }
    }
    DimmedStepCard {
        Layout.fillWidth: true
        visible: pipelineModel.loaded && !pipelineModel.enquiryCreated
        icon: Icon.Checklist
        title: "2. " + L.enquiryZuriStepMeasurement
    }
    Loader {
        Layout.fillWidth: true
        active: pipelineModel.loaded && pipelineModel.enquiryCreated
        visible: active
        sourceComponent: Component { MeasurementStepCard { pipeline: pipelineModel } }
    }
    DimmedStepCard {
        Layout.fillWidth: true
        visible: pipelineModel.loaded && !pipelineModel.enquiryCreated
        icon: Icon.RequestQuote
        title: "3. " + L.enquiryZuriStepProposal
    }
    Loader {
        Layout.fillWidth: true
        active: pipelineModel.loaded && pipelineModel.enquiryCreated
        visible: active
        sourceComponent: Component { ProposalStepCard { pipeline: pipelineModel } }
    }
    DimmedStepCard {
        Layout.fillWidth: true
        visible: pipelineModel.loaded && !pipelineModel.hasProposal
        icon: Icon.Handshake
        title: "4. " + L.enquiryZuriStepOrder
    }
    Loader {
        Layout.fillWidth: true
        active: pipelineModel.loaded && pipelineModel.hasProposal
        visible: active
        sourceComponent: Component { OrderStepCard { pipeline: pipelineModel } }
    }
}
