/*
 * Builds ColdFusion source text by gluing literal fragments together in an order drawn from a
 * seeded generator, and finds the longest page in such a text. MakeCfmlCorpus puts a random run of
 * blocks between a fixed head and tail, while MakeTagDenseCorpus fills in one-line tag templates.
 * Both append whole units until the requested size is reached, so the text may run past it but is
 * never cut inside a tag. LargestCorpusPage finds pages by the doctype that opens the head, so it
 * suits only the first kind of text.
 */
#include "bench/CfmlCorpus.h"

#include <cstdint>
#include <vector>

#include "tests/support/LinearRandom.h"

namespace {

// The doctype must stay at the very start and appear in no other block, since LargestCorpusPage
// takes each one as the start of a page.
const char *const pageHead = R"(<!DOCTYPE html>
<!--- Listing page: loads the orders of one customer and shows them --->
<cfparam name="url.customerId" default="0" type="numeric">
<cfset pageTitle = "Orders for customer " & url.customerId>
<html>
<head>
  <meta charset="utf-8">
  <title><cfoutput>#pageTitle#</cfoutput></title>
  <link rel="stylesheet" href="/css/site.css">
  <style type="text/css">
    body { font-family: Verdana, sans-serif; background-color: #fafafa; margin: 0; }
    .order-table td { padding: 4px 8px; border-bottom: 1px solid #ddd; }
    #summary { font-weight: bold; text-align: right; }
  </style>
</head>
<body>
)";

const char *const queryBlock = R"(<cfquery name="orders" datasource="#application.dsn#">
  SELECT o.id, o.placed_on, o.total, c.name AS customer_name
  FROM orders o
  INNER JOIN customers c ON c.id = o.customer_id
  WHERE o.customer_id = <cfqueryparam value="#url.customerId#" cfsqltype="cf_sql_integer">
    AND o.status <> 'cancelled' /* cancelled orders are archived */
  ORDER BY o.placed_on DESC
</cfquery>
)";

// In "###orders.id#" the first two signs are an escaped "#" and the third opens the expression, so
// order 7 reads "#7".
const char *const outputTable = R"(<cfoutput>
<h1>#encodeForHTML(pageTitle)#</h1>
<table class="order-table">
  <tr><th>Order</th><th>Placed</th><th>Total</th></tr>
  <cfloop query="orders">
  <tr>
    <td><a href="order.cfm?id=#orders.id#">###orders.id#</a></td>
    <td>#dateFormat(orders.placed_on, "yyyy-mm-dd")#</td>
    <td>#numberFormat(orders.total, "9,999.99")#</td>
  </tr>
  </cfloop>
</table>
<p id="summary">#orders.recordCount# orders</p>
</cfoutput>
)";

const char *const conditionBlock = R"(<cfif orders.recordCount eq 0 and not structKeyExists(session, "admin")>
  <p class="empty">No orders yet. <a href="shop.cfm">Start shopping</a>.</p>
<cfelseif orders.recordCount gt 100>
  <cfset paging = true>
  <cfinclude template="includes/pager.cfm">
<cfelse>
  <cfset paging = false>
</cfif>
)";

const char *const scriptBlock = R"(<script type="text/javascript">
  // Highlight the row under the pointer.
  var rows = document.querySelectorAll(".order-table tr");
  for (var i = 0; i < rows.length; i++) {
    rows[i].addEventListener("mouseover", function () { this.className = 'hover'; });
    rows[i].addEventListener("mouseout", function () { this.className = ""; });
  }
</script>
)";

// In these raw strings a ")" directly followed by a double quote would end the literal early. The
// "<!--" here stands inside a script string and opens no comment.
const char *const cfscriptBlock = R"(<cfscript>
  /* Totals by month, for the chart below. */
  function monthlyTotals(required query source) {
    var totals = {};
    for (var row in source) {
      var key = dateFormat(row.placed_on, "yyyy-mm");
      if (!structKeyExists(totals, key)) {
        totals[key] = 0;
      }
      totals[key] += row.total; // running sum
    }
    return totals;
  }
  chartData = monthlyTotals(orders);
  writeOutput("<!-- " & structCount(chartData) & " months -->");
</cfscript>
)";

// The cfif stands inside the option's opening tag, so the first ">" after it does not end that
// tag.
const char *const formBlock = R"(<!--- Search form; the fields keep their values across posts --->
<cfform name="search" action="#cgi.script_name#" method="post">
  <label for="q">Search</label>
  <cfinput type="text" name="q" value="#form.q#" required="yes" message="Enter a search term">
  <select name="status">
    <option value="open" <cfif form.status eq 'open'>selected</cfif>>Open</option>
    <option value="closed">Closed</option>
  </select>
  <input type="submit" value="Go">
</cfform>
<br>
<!-- plain HTML comment with <b>markup</b> inside -->
)";

// ColdFusion comments nest: the first "--->" on the last line closes only the inner note.
const char *const componentCall = R"(<cfinvoke component="com.shop.OrderService" method="recentOrders" returnvariable="recent">
  <cfinvokeargument name="customerId" value="#url.customerId#">
  <cfinvokeargument name="limit" value="5">
</cfinvoke>
<cfoutput query="recent" group="placed_on">
  <div class="day"><h3>#dateFormat(placed_on)#</h3>
  <cfoutput><span>#id#: #dollarFormat(total)#</span></cfoutput>
  </div>
</cfoutput>
<!--- A note <!--- nested comment ---> still inside the outer one --->
)";

const char *const pageTail = R"(<cfsetting showdebugoutput="false">
</body>
</html>
)";

}  // namespace

std::string MakeCfmlCorpus(size_t minimumBytes) {
    const std::vector<const char *> blocks = {queryBlock,  outputTable, conditionBlock, scriptBlock,
                                              cfscriptBlock, formBlock,  componentCall};
    // The fixed seed makes runs repeatable. Adding a block or changing the order of draws gives
    // another text, so timings from before and after no longer compare.
    LinearRandom pick(20261221u);
    std::string corpus;
    while (corpus.size() < minimumBytes) {
        corpus += pageHead;
        // Next answers below its bound, as the indexing of blocks also requires, so a page has 4
        // to 11 blocks; the same one may come up repeatedly.
        const uint32_t count = 4 + pick.Next(8);
        for (uint32_t i = 0; i < count; ++i)
            corpus += blocks[pick.Next(static_cast<uint32_t>(blocks.size()))];
        corpus += pageTail;
    }
    return corpus;
}

namespace {

// Lines of one ColdFusion tag each, with the attributes real pages give them,
// some of which no tag has.
const char *const tagLines[] = {
    "<cfquery name=\"q%\" datasource=\"shop\" maxrows=\"50\" cachedwithin=\"#createTimeSpan(0, 1, 0, 0)#\">\n",
    "<cfset total = total + orders.amount * %>\n",
    "<cfinclude template=\"includes/part%.cfm\" runonce=\"true\">\n",
    "</cfquery>\n",
    "<cfparam name=\"url.page%\" default=\"1\" type=\"numeric\">\n",
    "<cfoutput query=\"q%\" group=\"placed_on\" startrow=\"1\" maxrows=\"20\">\n",
    "</cfoutput>\n",
    "<cfloop from=\"1\" to=\"%\" index=\"i\" step=\"1\">\n",
    "</cfloop>\n",
    "<cfinvoke component=\"com.shop.Orders\" method=\"list%\" returnvariable=\"recent\" colour=\"red\">\n",
    "<cfqueryparam value=\"#url.id#\" cfsqltype=\"cf_sql_integer\" null=\"no\" size=\"%\">\n",
};

}  // namespace

std::string MakeTagDenseCorpus(size_t minimumBytes) {
    const uint32_t count = static_cast<uint32_t>(sizeof tagLines / sizeof tagLines[0]);
    LinearRandom pick(20261222u);
    std::string corpus;
    while (corpus.size() < minimumBytes) {
        // Drawn once per line, before the template is picked, even for templates without a "%".
        // With 42, the cfloop line reads to="42". A template cannot hold a literal percent sign.
        const std::string number = std::to_string(pick.Next(1000));
        for (const char *c = tagLines[pick.Next(count)]; *c; ++c) {
            if (*c == '%')
                corpus += number;
            else
                corpus += *c;
        }
    }
    return corpus;
}

// With heads at 0, 900 and 2500 in 3000 bytes, the lengths are 900, 1600 and 500, so the answer is
// start 900, length 1600. Without any head, both stay 0.
CorpusPage LargestCorpusPage(const std::string &corpus) {
    const std::string head = "<!DOCTYPE html>";
    CorpusPage largest;
    for (size_t start = corpus.find(head); start != std::string::npos;) {
        // Searching from start + 1 keeps the current head from being found again, which would loop
        // forever.
        const size_t next = corpus.find(head, start + 1);
        const size_t length = (next == std::string::npos ? corpus.size() : next) - start;
        // Strictly greater, so the first of equally long pages is kept.
        if (length > largest.length) {
            largest.start = start;
            largest.length = length;
        }
        start = next;
    }
    return largest;
}
