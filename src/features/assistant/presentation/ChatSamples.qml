import QtQuick
import Tavrin

// Developer aid: every kind of row of the conversation, from fixed samples (no server).
Column {
    id: root
    spacing: 0

    readonly property string reply: "## Board order for Aigerim\n\nThe order **SO-0142** needs *three* boards:\n\n"
        + "- Egger H1145 oak, `18 mm`\n- Kronospan white, 16 mm\n  - edge band 2 mm\n\n"
        + "| Board | Qty | Price |\n|---|---:|---:|\n| Oak | 3 | 24 500 |\n| White | 2 | 18 000 |\n\n"
        + "```\ncut --sheet 2800x2070\n```\n\n> Delivery is planned for Friday.\n\n"
        + "See <https://tavrin.kz/orders> ![shelf plan](http://127.0.0.1:9/plan.png) <img src=\"http://127.0.0.1:9/x.png\"> <script>x()</script>done."

    ChatMessageView { width: root.width; message: ({ role: "user", body: "Which boards does the order for Aigerim need?" }) }
    ChatMessageView { width: root.width; message: ({ role: "user", body: "Hello, when will my wardrobe be installed? Please call me after 6 pm.", external: true, sourceLabel: "WhatsApp · +7 701 555 0101" }) }
    ChatMessageView { width: root.width; message: ({ role: "user", body: "Can you give me a discount?", external: true, sourceLabel: "  " }) }
    ChatMessageView { width: root.width; message: ({ role: "assistant", body: root.reply }) }
    ChatMessageView { width: root.width; message: ({ role: "assistant", body: "Partial text", failure: "offline" }) }
    ChatMessageView { width: root.width; message: ({ role: "assistant", failure: "toolError" }) }
    ChatMessageView { width: root.width; message: ({ role: "assistant", failure: "rateLimited", card: "deals" }) }
    ChatMessageView { width: root.width; message: ({ role: "assistant", unrecognised: true, fromFallback: true }) }
    ChatMessageView { width: root.width; message: ({ role: "assistant", card: "attention", fromFallback: true }) }
    ChatTypingIndicator { width: root.width; activity: "inventory.create_material_request" }
    ChatTypingIndicator { width: root.width }
    ConfirmationCard {
        width: Math.min(root.width, 520)
        preview: ({
            calls: '[{"id":"c1","tool":"inventory.create_material_request","arguments":{"warehouse":"Main store",'
                 + '"items":[{"item_code":"EGG-H1145","qty":3,"uom":"Sheet"},{"item_code":"KR-W16","qty":2,"note":""}],'
                 + '"urgent":true,"notes":[]}},{"id":"c2","tool":"tasks.create","arguments":{"subject":"Call the supplier","due":null}}]'
        })
    }
    ConfirmationCard { width: Math.min(root.width, 520); preview: ({ calls: '[]', busy: true }) }
    Flow {
        width: root.width
        spacing: Theme.space.m
        ContextCard { width: 200; kind: "attention"; preview: ({ metrics: { overdue_tasks: 2, pending_actions: 3 } }) }
        ContextCard { width: 200; kind: "deals"; preview: ({ metrics: { open_deals: "14" } }) }
        ContextCard { width: 200; kind: "tasks"; preview: ({ metrics: {} }) }
        ContextCard { width: 200; kind: "production"; preview: ({ metrics: { work_orders_in_progress: 6 } }) }
    }
}
