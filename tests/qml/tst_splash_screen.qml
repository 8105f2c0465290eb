import QtQuick
import QtTest
import Tavrin

Item {
    id: host
    width: 400
    height: 700

    Component {
        id: splashComponent
        SplashScreen { anchors.fill: parent }
    }

    TestCase {
        name: "SplashScreen"
        when: windowShown

        function cleanup() {
            Motion.reducedMotion = false
        }

        function parts(splash) {
            return {
                mark: findChild(splash, "splashMark"),
                lockup: findChild(splash, "splashLockup"),
                progress: findChild(splash, "splashProgress")
            }
        }

        function test_layout() {
            Motion.reducedMotion = true
            const splash = createTemporaryObject(splashComponent, host)
            const p = parts(splash)
            compare(p.mark.height, 132)
            compare(p.lockup.width, 208)
            const markBox = p.mark.mapToItem(splash, 0, 0)
            const lockupBox = p.lockup.mapToItem(splash, 0, 0)
            compare(lockupBox.y - (markBox.y + p.mark.height), 32)
            compare(markBox.x + p.mark.width / 2, splash.width / 2)
            compare(lockupBox.x + p.lockup.width / 2, splash.width / 2)
            compare(p.progress.width, 48)
            compare(p.progress.height, 4)
            const bar = p.progress.mapToItem(splash, 0, 0)
            compare(bar.y + p.progress.height, splash.height - 48)
            compare(bar.x, (splash.width - 48) / 2)
        }

        function test_reducedMotionShowsEverythingInTheFirstFrame() {
            Motion.reducedMotion = true
            const splash = createTemporaryObject(splashComponent, host)
            const p = parts(splash)
            compare(splash.opacity, 1)
            compare(p.mark.opacity, 1)
            compare(p.mark.scale, 1)
            compare(p.lockup.opacity, 1)
            compare(p.progress.opacity, 1)
            waitForRendering(splash)
            const image = grabImage(splash)
            compare(image.pixel(5, 5).toString(), "#2b382a")
            // The still bar sits in the middle of its track.
            compare(image.pixel(splash.width / 2, splash.height - 50).toString(), "#dedad0")
        }

        function test_entranceAnimates() {
            Motion.reducedMotion = false
            const splash = createTemporaryObject(splashComponent, host)
            const p = parts(splash)
            verify(p.lockup.opacity < 1)
            verify(p.progress.opacity < 1)
            tryCompare(p.progress, "opacity", 1, 15000)
            compare(splash.opacity, 1)
            compare(p.mark.opacity, 1)
            compare(p.mark.scale, 1)
            compare(p.lockup.opacity, 1)
        }
    }
}
