import Tavrin

// A member dialog's failure: the server's words (or the failure's own), in the kit's box.
InlineErrorBox {
    objectName: "memberErrorBox"
}
