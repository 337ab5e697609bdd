component displayname="Invoice" accessors="true" {
  property name="total" type="numeric" default="0";

  public numeric function add(required numeric amount) {
    // keep a running sum
    variables.total += arguments.amount;
    return variables.total;
  }

  /* a block
     comment */
  function render() {
    var line = "Total: #dollarFormat(variables.total)# ## paid";
    if (variables.total > 0) {
      writeOutput(line);
    }
  }
}
