<!DOCTYPE html>
<html>
<head>
<title>Orders</title>
<style>
body { margin: 0; font-size: 12px; }
</style>
<script>
function show(id) {
  var el = document.getElementById(id); // find it
  /* show
     it */
  return el;
}
</script>
</head>
<body>
<!--- the order list
      <!--- nested ---> still comment --->
<cfquery name="orders" datasource="shop">
SELECT id, total FROM orders
WHERE status = 'open' AND total > #minTotal#
ORDER BY id
</cfquery>
<cfoutput query="orders">
<div class="row">#id# costs #dollarFormat(total)# ## done</div>
</cfoutput>
<cfif orders.recordCount eq 0>
<p>No orders</p>
<cfelse>
<p>Some</p>
</cfif>
<cfset x = "a ""quoted"" b">
<cfinclude template="footer.cfm" bogus="1">
</body>
</html>
