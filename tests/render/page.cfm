<!--- Orders of one customer --->
<cfparam name="url.customer" default="0">
<cfquery name="orders" datasource="shop">
  SELECT id, placed, total FROM orders WHERE customer = <cfqueryparam value="#url.customer#">
</cfquery>
<html>
<body>
<cfoutput query="orders" bogus="1">
  <p class="order">#id# &mdash; #DateFormat(placed, "d mmm yyyy")#</p>
</cfoutput>
<script>
  var shown = document.title;
</script>
</body>
</html>
