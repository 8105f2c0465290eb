import QtQuick
import QtQuick.Layouts
import Tavrin

// One capture's pipeline: a skeleton while it is first read, the error view when the capture itself
// cannot be read, else the stepper over the four step cards.
StateView {
    id: body
    property string capture
    phase: pipelineModel.phase

    EnquiryPipelineViewModel {
        id: pipelineModel
        capture: body.capture
    }

    loading: ListSkeleton {
        width: parent.width
        implicitHeight: 4 * 88 + 3 * 12
        count: 4
        rowHeight: 88
    }

    error: ErrorView {
        width: parent.width
        implicitHeight: 360
        errorKind: pipelineModel.state.errorKind
        error: pipelineModel.state.error
        retryAction: function() { pipelineModel.retry() }
    }

    content: ColumnLayout {
        width: parent.width
        spacing: Theme.space.m

        EnquiryStepper {
            Layout.fillWidth: true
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
            visible: !pipelineModel.enquiryCreated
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
            visible: !pipelineModel.enquiryCreated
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
            visible: !pipelineModel.hasProposal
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
}
