<!--- orders.cfm: the open orders of one customer, newest first --->
<cfparam name="url.customer" default="0" type="integer">
<cfset pageTitle = "Open orders">

<cfquery name="orders" datasource="shop">
  SELECT o.id, o.placed, o.total, c.name
  FROM orders o INNER JOIN customers c ON c.id = o.customer
  WHERE o.customer = <cfqueryparam value="#url.customer#" cfsqltype="cf_sql_integer">
    AND o.status = 'open'
  ORDER BY o.placed DESC
</cfquery>

<!DOCTYPE html>
<html>
<head>
  <title><cfoutput>#pageTitle#</cfoutput></title>
  <style>
    table { border-collapse: collapse; margin: 1em 0; }
    td.total { text-align: right; font-weight: bold; }
  </style>
</head>
<body>
<cfif orders.recordCount EQ 0>
  <p class="empty">No open orders.</p>
<cfelse>
  <table>
  <cfoutput query="orders">
    <tr>
      <td><a href="order.cfm?id=#orders.id#">#orders.id#</a></td>
      <td>#DateFormat(orders.placed, "d mmm yyyy")#</td>
      <td class="total">#DollarFormat(orders.total)#</td>
    </tr>
  </cfoutput>
  </table>
</cfif>
<script>
  var rows = document.querySelectorAll("tr");
  if (rows.length > 20) { window.scrollTo(0, 0); }
</script>
</body>
</html>
