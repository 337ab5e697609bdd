/**
 * Invoice.cfc: the lines of one invoice and their total.
 */
component displayname="Invoice" accessors="true" {

    property name="number" type="string";
    property name="lines" type="array";

    public Invoice function init(required string number) {
        variables.number = arguments.number;
        variables.lines = [];
        return this;
    }

    public void function addLine(required string item, numeric quantity = 1, numeric price = 0) {
        arrayAppend(variables.lines, {item: item, quantity: quantity, price: price});
    }

    // The sum of every line, rounded to cents.
    public numeric function total() {
        var sum = 0;
        for (var line in variables.lines) {
            sum += line.quantity * line.price;
        }
        return round(sum * 100) / 100;
    }

    remote struct function summary() returnformat="json" {
        if (arrayIsEmpty(variables.lines)) {
            throw(type="Invoice.Empty", message="Invoice #variables.number# has no lines");
        }
        return {number: variables.number, total: total()};
    }
}
